/*
 * Runs a small state machine from Update: a hint on show is animated or taken down, then a pause
 * runs out, then the next lesson that fits the battle is looked for. ReadyToTeach gates that
 * search and also checks the pointers the Try methods use without testing. The first Try method
 * that finds its situation passes a start and an end point to Show or ShowAtScreen. Both end in
 * Begin, which marks the lesson as seen and puts it up. All timing is in unscaled time, so the
 * battle's speed does not touch it.
 */
#include "game/level/FirstBattleHints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/DisplaySettings.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/BattleClock.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// Together with kDragSeconds these split one pass of the finger: 0.3 s at rest on the gear, 0.8 s
// of travel, and the remaining 0.5 s at rest on the target.
constexpr float kHoldAtStart = 0.3f;
constexpr float kTravel = 0.8f;
constexpr float kBobHeight = 10;
constexpr float kBobRate = 6;
constexpr float kGearRadius = 0.32f;

float SmoothStep(float t) {
    // The clamp is what makes the finger rest at both ends: MoveFinger passes values below 0
    // before the travel and above 1 after it.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void FirstBattleHints::Inject(engine::DiContainer& c) {
    _gameManager = c.TryResolve<GameManager>();
    _field = c.TryResolve<GearsFieldManager>();
    _offers = c.TryResolve<GearsChoise>();
    _levelManager = c.TryResolve<LevelManager>();
    _clock = c.TryResolve<BattleClock>();
}

void FirstBattleHints::Start() {
    if (_Vis) _Vis->SetActive(false);
}

void FirstBattleHints::Suppress() {
    // Nothing here clears the flag again, so Update stays idle from now on.
    _suppressed = true;
    if (_showing != Hint::None) Dismiss();
}

const FirstBattleHints::Lesson& FirstBattleHints::LessonOf(Hint hint) {
    for (const Lesson& lesson : kLessons)
        if (lesson.hint == hint) return lesson;
    // Hint::None has no entry in the table and falls back to the first lesson, so callers should
    // pass a real hint.
    return kLessons[0];
}

bool FirstBattleHints::Seen(Hint hint) { return EncryptedPrefs::GetEncryptedInt(LessonOf(hint).key, 0) == 1; }

void FirstBattleHints::Dismiss() {
    // The pause starts only when a hint was really up, so a call with nothing on show does not
    // delay the next lesson.
    if (_showing != Hint::None) _quiet = kPauseBetween;
    _showing = Hint::None;
    if (_Vis) _Vis->SetActive(false);
}

void FirstBattleHints::Update() {
    if (_suppressed) return;
    if (_showing != Hint::None) {
        if (engine().pointer().pressedThisFrame() || Done())
            Dismiss();
        else
            MoveFinger();
        return;
    }
    if (_quiet > 0) {
        _quiet -= time().unscaledDeltaTime;
        return;
    }
    if (ReadyToTeach()) TryShowNext();
}

bool FirstBattleHints::ReadyToTeach() const {
    // TryShowNext and the methods below it use these three and _StartButton unchecked, so they may
    // run only after this method has returned true.
    if (!_gameManager || !_field || !_offers) return false;
    if (_gameManager->IsWaveStarted() || _gameManager->IsLevelComplete()) return false;
    if (!_StartButton || !_StartButton->activeInHierarchy()) return false;  // the preparation is not back yet
    if (_gameManager->_MessageNotify && _gameManager->_MessageNotify->activeSelf()) return false;
    if (_clock && _clock->IsStopped()) return false;
    engine::Camera* camera = engine().mainCamera();
    // While the pointer is held the player may be in the middle of a drag, so no lesson begins
    // until it is released.
    if (!camera || camera->IsBlending() || engine().pointer().isHeld()) return false;
    return true;
}

bool FirstBattleHints::Done() const {
    if (!_gameManager || _gameManager->IsWaveStarted() || _gameManager->IsLevelComplete()) return true;
    // Only the first gear lesson ends by reaching its goal; the others stay until a press, the
    // start of a wave or the end of the level.
    return _showing == Hint::FirstGear && _gameManager->CheckRedyForBattle();
}

// The order is the priority, and || stops at the first lesson shown, so at most one begins per
// call. A lesson that does not fit is not marked and is tried again on later frames.
bool FirstBattleHints::TryShowNext() { return TryFirstGear() || TryStartWave() || TryMerge() || TryTransmitter(); }

SlaveGear* FirstBattleHints::Offer(int slot) const {
    // The slot is not checked and must be 0 to 2. An empty place, or one holding another kind of
    // gear, gives null.
    GearPlaceChoise* places[] = {_offers->_Place_1, _offers->_Place_2, _offers->_Place_3};
    GearPlaceChoise* place = places[slot];
    return place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr;
}

GearPlace* FirstBattleHints::FreePlaceTouchingTheMainGear() const {
    if (!_field->_MainGear) return nullptr;
    // The lowest one: nearest the offer bar the finger comes from.
    GearPlace* best = nullptr;
    for (GearPlace* place : _field->GearPlaces) {
        if (!place || place->PlacedGear()) continue;
        Vec3 at = place->transform().position();
        // The main gear is tested against a gear of kGearRadius imagined at the place, since the
        // place itself is still empty.
        if (!GearDrive::TouchesMainGear(*_field->_MainGear, at, kGearRadius)) continue;
        if (!best || at.y < best->transform().position().y) best = place;
    }
    return best;
}

bool FirstBattleHints::TryFirstGear() {
    if (Seen(Hint::FirstGear) || _gameManager->CheckRedyForBattle()) return false;
    GearPlace* target = FreePlaceTouchingTheMainGear();
    if (!target) return false;
    for (int slot = 0; slot < 3; ++slot) {
        if (auto* offer = dynamic_cast<SlaveGearSpawn*>(Offer(slot))) {
            Show(Hint::FirstGear, offer->transform().position(), target->transform().position());
            return true;
        }
    }
    return false;
}

bool FirstBattleHints::TryStartWave() {
    if (Seen(Hint::StartWave) || !_gameManager->CheckRedyForBattle()) return false;
    WaveManager* waves = _levelManager ? _levelManager->WaveManager() : nullptr;
    // Without a wave manager the lesson may still show; with one, it shows only while the current
    // wave is 0.
    if (waves && waves->CurrentWave() != 0) return false;
    auto* rect = _StartButton->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::Rect r = rect->CanvasRect();
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Start and end are the same point, since this lesson asks for a tap and the finger only bobs
    // there.
    ShowAtScreen(Hint::StartWave, centre, centre);
    return true;
}

bool FirstBattleHints::TryMerge() {
    WaveManager* waves = _levelManager ? _levelManager->WaveManager() : nullptr;
    if (Seen(Hint::Merge) || !waves || waves->CurrentWave() < 1) return false;
    for (int slot = 0; slot < 3; ++slot) {
        SlaveGear* offer = Offer(slot);
        if (!offer) continue;
        for (GearPlace* place : _field->GearPlaces) {
            auto* gear = place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr;
            // The first offer with a partner on the field wins, searching by slot and then by
            // place.
            if (!gear || !offer->CheckCanMerge(*gear)) continue;
            Show(Hint::Merge, offer->transform().position(), gear->transform().position());
            return true;
        }
    }
    return false;
}

bool FirstBattleHints::TryTransmitter() {
    // After the first steps: a player with no employee gear on the field has more pressing things to learn.
    if (Seen(Hint::Transmitter) || !_gameManager->CheckRedyForBattle()) return false;
    if (!Seen(Hint::FirstGear) || !Seen(Hint::StartWave)) return false;
    for (int slot = 0; slot < 3; ++slot) {
        if (auto* offer = dynamic_cast<SlaveGearTrans*>(Offer(slot))) {
            Show(Hint::Transmitter, offer->transform().position(), offer->transform().position());
            return true;
        }
    }
    return false;
}

Vec2 FirstBattleHints::Screen(Vec3 world) const {
    engine::Camera* camera = engine().mainCamera();
    return camera ? camera->WorldToScreen(world) : Vec2{world.x, world.y};
}

void FirstBattleHints::Show(Hint hint, Vec3 fromWorld, Vec3 toWorld) {
    // Kept in the world and projected every frame: the camera may still be on its way to the field (on
    // the battle's first frame it has not moved yet), and the finger must stay on the gears it names.
    _fromWorld = fromWorld;
    _toWorld = toWorld;
    _inWorld = true;
    Begin(hint);
}

void FirstBattleHints::ShowAtScreen(Hint hint, Vec2 fromScreen, Vec2 toScreen) {
    _from = fromScreen;
    _to = toScreen;
    _inWorld = false;
    Begin(hint);
}

void FirstBattleHints::Begin(Hint hint) {
    _showing = hint;
    // The age has to restart with each hint, or a drag lesson would open partway through its pass.
    _age = 0;
    // Seen from the moment it shows: a player who quits now is not taught the same thing twice.
    EncryptedPrefs::SetEncryptedInt(LessonOf(hint).key, 1);
    if (_TextLine) _TextLine->text = LessonOf(hint).line;
    if (_Vis) _Vis->SetActive(true);
    // Places the finger at once, so it does not appear for a frame where the previous hint left
    // it.
    MoveFinger();
}

void FirstBattleHints::MoveFinger() {
    if (!_Finger) return;
    // Real time: the lesson moves at its own pace, whatever the battle's speed.
    _age += time().unscaledDeltaTime;
    if (_inWorld) {
        _from = Screen(_fromWorld);
        _to = Screen(_toWorld);
    }
    Vec2 tip = _to;
    bool drags = _showing == Hint::FirstGear || _showing == Hint::Merge;
    if (drags) {
        // At an age of 2.3 s the second pass is 0.7 s in, so (0.7 - 0.3) / 0.8 = 0.5 and the
        // finger is halfway.
        float t = std::fmod(_age, kDragSeconds);
        float s = SmoothStep((t - kHoldAtStart) / kTravel);
        tip = _from + (_to - _from) * s;
    } else if (!DisplaySettings::ReduceMotion()) {
        // Reduced motion stops only this bob of 10 either way; the drag still plays, because its
        // movement is the lesson.
        tip.y += kBobHeight * std::sin(_age * kBobRate);
    }
    _Finger->SetAnchoredPosition(tip + kTipToCentre);
}

}  // namespace game
