/*
 * Plays the battle through the pointer, with drags and taps, rather than by calling the game's own
 * actions. Before each frame's input it advances the gesture under way. Between waves, once the
 * board has been still long enough, it plans one move: a merge, else a purchase, else the start of
 * the wave. A plan only begins a gesture whose effect comes later, so what was tried is remembered
 * until the next wave and a failed drag is not repeated forever.
 */
#include "game/app/AutoplayBot.h"

#include <limits>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameTrace.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/BattleClock.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/GameManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

json At(Vec3 p) { return json::array({p.x, p.y}); }

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, GameTrace* trace)
    : _engine(engine), _trace(trace), _pointer(engine.pointer()) {}

// The clock and the hints are optional; lacking anything tested in the return makes it false. The
// pointers found are kept, so the bot serves only the battle that is loaded now.
bool AutoplayBot::Attach() {
    _gameManager = _engine.FindObjectOfType<GameManager>(true);
    _field = _engine.FindObjectOfType<GearsFieldManager>(true);
    _offers = _engine.FindObjectOfType<GearsChoise>(true);
    _donuts = _engine.FindObjectOfType<DonutManager>(true);
    // The bot is the balance gauge: it plays at the normal pace whatever speed the save holds.
    if (auto* clock = _engine.FindObjectOfType<BattleClock>(true)) clock->SetSpeed(BattleClock::kMinSpeed, false);
    // Lessons are for people: the bot neither sees them nor marks them as seen.
    if (auto* hints = _engine.FindObjectOfType<FirstBattleHints>(true)) hints->Suppress();
    return _gameManager && _field && _field->_MainGear && _offers && _donuts;
}

void AutoplayBot::BeforeInput() {
    // Advances even during a wave, so that a gesture still under way when the wave starts can
    // finish.
    _pointer.Advance();
    if (_gameManager->IsWaveStarted()) {
        // A new preparation may try again what failed in the last one.
        _triedOffers.clear();
        _triedMerges.clear();
        _idleSeconds = 0;
        _quietFrames = 0;
        _startTaps = 0;
        return;
    }
    // Waiting for the board to settle counts as idle time too, so a board that never comes to rest
    // still adds up.
    if (!ReadyForMove()) {
        _idleSeconds += _engine.time().deltaTime;
        return;
    }
    // Evaluation stops at the first planner that succeeds, so at most one gesture begins. Merging
    // comes first, as it frees a place for a purchase; starting comes last, when nothing else can
    // be done.
    if (PlanMerge() || PlanBuy() || PlanStart()) {
        _idleSeconds = 0;
        _quietFrames = 0;
        return;
    }
    _idleSeconds += _engine.time().deltaTime;
}

bool AutoplayBot::ReadyForMove() {
    engine::Camera* camera = _engine.mainCamera();
    bool still = _pointer.Idle() && !_engine.pointer().isHeld() && camera && !camera->IsBlending() &&
                 _gameManager->_StartButton && _gameManager->_StartButton->activeInHierarchy() && AllGearsResting();
    // The still frames must be consecutive: one moving frame sets the count back to 0.
    _quietFrames = still ? _quietFrames + 1 : 0;
    return _quietFrames >= kSettleFrames;
}

bool AutoplayBot::AllGearsResting() const {
    for (SlaveGear* gear : _engine.FindObjectsOfType<SlaveGear>())
        if (gear->IsDragging() || (gear->Place() && !gear->Placed())) return false;
    return true;
}

Vec2 AutoplayBot::Screen(Vec3 world) const { return _engine.mainCamera()->WorldToScreen(world); }

float AutoplayBot::DistanceToMainGear(Vec3 p) const {
    return Vec3::Distance(p, _field->_MainGear->transform().position());
}

bool AutoplayBot::OnField(const SlaveGear& gear) const { return dynamic_cast<GearPlaceField*>(gear.Place()); }

// Both ends are turned into screen points once, at the start, so the camera must not move during
// the drag; ReadyForMove has made sure it is not blending.
void AutoplayBot::Drag(SlaveGear& gear, Vec3 to) {
    Vec3 from = gear.transform().position();
    _pointer.Drag(Screen(from), Screen(to), kDragFrames);
}

// Two equal gears on the field: the one farther from the main gear goes onto the nearer one.
bool AutoplayBot::PlanMerge() {
    std::vector<SlaveGear*> gears;
    for (GearPlace* place : _field->GearPlaces)
        if (auto* gear = place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr) gears.push_back(gear);
    for (std::size_t i = 0; i < gears.size(); ++i) {
        for (std::size_t j = i + 1; j < gears.size(); ++j) {
            SlaveGear* keeper = gears[i];
            SlaveGear* dropped = gears[j];
            // With distances 3 and 1 the pair is swapped, so the gear at 3 is dragged onto the one
            // at 1. At equal distances the later gear in field order is dragged.
            if (DistanceToMainGear(dropped->transform().position()) <
                DistanceToMainGear(keeper->transform().position()))
                std::swap(keeper, dropped);
            if (!dropped->CheckCanMerge(*keeper)) continue;
            // The pair is marked before the drag, so a merge that does not come about is passed
            // over until a wave clears the set.
            if (!_triedMerges.insert({dropped->Id(), keeper->Id()}).second) continue;
            ++_moves.merges;
            if (_trace)
                _trace->Write("bot_merge", {{"level", keeper->Level()},
                                            {"from", At(dropped->transform().position())},
                                            {"to", At(keeper->transform().position())}});
            Drag(*dropped, keeper->transform().position());
            return true;
        }
    }
    return false;
}

// The affordable offers, spawn gears before transmitters, each slot in order.
bool AutoplayBot::PlanBuy() {
    GearPlaceChoise* slots[] = {_offers->_Place_1, _offers->_Place_2, _offers->_Place_3};
    for (bool wantSpawn : {true, false}) {
        for (GearPlaceChoise* slot : slots) {
            auto* offer = slot ? dynamic_cast<SlaveGear*>(slot->PlacedGear()) : nullptr;
            if (!offer || (dynamic_cast<SlaveGearSpawn*>(offer) != nullptr) != wantSpawn) continue;
            // An offer that costs too much is not marked as tried, so it is considered again once
            // there are enough donuts.
            if (offer->GetCost() > _donuts->SoftMoney()) continue;
            // Marked even if no target is then found on the field, so each offer gets one attempt
            // per preparation.
            if (!_triedOffers.insert(offer->Id()).second) continue;
            if (PlanBuy(*offer)) return true;
        }
    }
    return false;
}

// A gear it can merge with comes before an empty place. Among empty places a spawn gear takes the
// one nearest the main gear, a transmitter the farthest. With neither, it returns before a
// purchase is counted or traced.
bool AutoplayBot::PlanBuy(SlaveGear& offer) {
    bool spawn = dynamic_cast<SlaveGearSpawn*>(&offer) != nullptr;
    Vec3 to;
    const char* how = "place";
    if (SlaveGear* partner = MergePartnerOnField(offer)) {
        to = partner->transform().position();
        how = "merge";
    } else if (GearPlace* place = EmptyFieldPlace(/*nearest=*/spawn)) {
        to = place->transform().position();
    } else {
        return false;
    }
    ++_moves.buys;
    if (_trace)
        _trace->Write("bot_buy", {{"gear", spawn ? "spawn" : "transmitter"},
                                  {"cost", offer.GetCost()},
                                  {"donuts", _donuts->SoftMoney()},
                                  {"how", how},
                                  {"to", At(to)}});
    Drag(offer, to);
    return true;
}

// Picks the partner nearest the main gear; at equal distances the first in field order stays.
SlaveGear* AutoplayBot::MergePartnerOnField(SlaveGear& dropped) const {
    SlaveGear* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GearPlace* place : _field->GearPlaces) {
        auto* gear = place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr;
        if (!gear || !dropped.CheckCanMerge(*gear)) continue;
        float d = DistanceToMainGear(gear->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = gear;
        }
    }
    return best;
}

// For free places at distances 2, 5 and 5, nearest gives the one at 2, otherwise the first at 5.
// Inactive places are passed over; null means there is no free one.
GearPlace* AutoplayBot::EmptyFieldPlace(bool nearest) const {
    GearPlace* best = nullptr;
    float bestDistance = 0;
    for (GearPlace* place : _field->GearPlaces) {
        if (!place || place->PlacedGear() || !place->isActiveAndEnabled()) continue;
        float d = DistanceToMainGear(place->transform().position());
        // Strict comparisons: among equal distances the first place in field order wins.
        if (!best || (nearest ? d < bestDistance : d > bestDistance)) {
            best = place;
            bestDistance = d;
        }
    }
    return best;
}

bool AutoplayBot::PlanStart() {
    // The taps are counted per preparation and reset once a wave runs. When the limit is reached
    // without a start, no move is left and idle time builds up.
    if (_startTaps >= kMaxStartTaps || !_gameManager->CheckRedyForBattle()) return false;
    auto* rect = _gameManager->_StartButton->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::Rect r = rect->CanvasRect();
    ++_startTaps;
    ++_moves.starts;
    if (_trace) _trace->Write("bot_start", {{"donuts", _donuts->SoftMoney()}});
    // Taps the middle of the button: x 100 and width 40 give 120.
    _pointer.Tap({r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

}  // namespace game
