/*
 * Plays a lobby visit by tapping and dragging: it hires, fills the squad, upgrades, sets the floor
 * and starts a battle. After Attach has returned true, BeforeInput moves the pointer along and,
 * once the lobby has been still long enough, asks the planners in a fixed order for one move. A
 * planner returning true has taken the turn, often just to open a tab or scroll the list, and the
 * next turn works everything out afresh from the scene. _taps counts the tries of an action, so
 * one that has no effect is dropped in the end. Summary compares the lobby with what Attach noted.
 */
#include "game/app/LobbyBot.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/GameTrace.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/MoneyManager.h"
#include "game/level/WaveManager.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/FloorSelector.h"
#include "game/lobby/LobbyButton.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScreen.h"
#include "game/lobby/LobbyScreenEmployers.h"
#include "game/lobby/UnitPlace.h"
#include "game/lobby/UnitReplaceButton.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/UnitSO.h"

namespace game {

using engine::RectTransform;
using engine::Vec2;

namespace {

// Passes null through, so callers need one check for both a missing component and a missing
// rectangle.
RectTransform* RectOf(engine::Component* c) { return c ? c->GetComponent<RectTransform>() : nullptr; }

const std::string& NameOf(const EmployerPlace& place) {
    // Static because a reference is returned: the empty name has to outlive the call.
    static const std::string none;
    return place.UnitSO() ? place.UnitSO()->ItemName : none;
}

}  // namespace

LobbyBot::LobbyBot(engine::Engine& engine, GameTrace* trace, bool startBattle)
    : _engine(engine), _trace(trace), _startBattle(startBattle), _pointer(engine.pointer()) {}

bool LobbyBot::Attach() {
    engine::Scene* scene = _engine.activeScene();
    _manager = scene ? scene->FindObjectOfType<LobbyManager>(true) : nullptr;
    // The employee list: other panels (the settings' texts) scroll too.
    auto* employers = scene ? scene->FindObjectOfType<LobbyScreenEmployers>(true) : nullptr;
    _list = employers ? employers->gameObject().GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
    // Failing here leaves the notes below untouched, so Attach can be tried again. After a success
    // a second call would add every place twice.
    if (!_manager || !_list) return false;
    _screens = scene->FindObjectsOfType<LobbyScreen>(true);
    for (EmployerPlace* place : _manager->EmployerPlaces()) {
        if (place->IsBought()) _boughtBefore.push_back(NameOf(*place));
        _levelsBefore += place->Level();
    }
    return true;
}

LobbyBot::Visit LobbyBot::Summary() const {
    Visit visit;
    visit.startTapped = _startTapped;
    int levels = 0;
    for (EmployerPlace* place : _manager->EmployerPlaces()) {
        levels += place->Level();
        bool before = std::find(_boughtBefore.begin(), _boughtBefore.end(), NameOf(*place)) != _boughtBefore.end();
        if (place->IsBought() && !before) visit.hired.push_back(NameOf(*place));
    }
    // The rise in the sum of all levels: 1 and 3 before, 2 and 4 now, gives 6 - 4 = 2.
    visit.upgrades = levels - _levelsBefore;
    std::vector<UnitPlace*> slots = _manager->UnitPlaces();
    // Sorted by PlaceID so that the squad is listed in slot order, whatever order the manager
    // keeps.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const UnitPlace* a, const UnitPlace* b) { return a->PlaceID() < b->PlaceID(); });
    for (UnitPlace* slot : slots)
        if (slot->gameObject().activeInHierarchy() && slot->ActiveUnit())
            visit.squad.push_back(slot->ActiveUnit()->ItemName);
    return visit;
}

void LobbyBot::BeforeInput() {
    // Comes before the _done test, so the last tap is still played out after planning has ended.
    _pointer.Advance();
    if (_done || !ReadyForMove()) return;
    // The order matters: hiring comes first so that a new employee can enter the squad, upgrades
    // go to the squad wanted now, and the start waits until nothing else is left to do.
    if (PlanHire() || PlanSquad() || PlanUpgrade() || PlanFloor() || PlanStart()) {
        // Makes the next move wait the full settling time again, so that it is planned on what
        // this one led to.
        _quietFrames = 0;
        return;
    }
    // Nothing left that the bot could do, and no battle to start.
    _done = true;
}

bool LobbyBot::ReadyForMove() {
    bool still = _pointer.Idle() && !_engine.pointer().isHeld() && !_manager->IsLoading() && !_list->dragging();
    // Any movement, held press or loading starts the count again; the still frames must follow
    // each other.
    _quietFrames = still ? _quietFrames + 1 : 0;
    return _quietFrames >= kSettleFrames;
}

float LobbyBot::Strength(const EmployerPlace& place) {
    const PlayerUnitSO* unit = place.UnitSO();
    if (!unit) return 0;
    // Blows per second of one employee times how fast its gear releases them.
    float power = static_cast<float>(BalanceManager::CalculateUnitBasePower(place.Level(), unit->Power));
    float speed = BalanceManager::CalculateUnitBaseAttackSpeed(place.Level(), unit->AttackSpeed);
    // Power 10, speed 2 and 0.5 energy per tick give 10. Only power and speed depend on the level.
    return power * speed * unit->EnergyPerTick;
}

std::vector<EmployerPlace*> LobbyBot::SquadTarget() const {
    std::vector<EmployerPlace*> bought;
    // Places without a unit are left out here, so callers can use UnitSO() of the result without a
    // check.
    for (EmployerPlace* place : _manager->EmployerPlaces())
        if (place->IsBought() && place->UnitSO()) bought.push_back(place);
    // A stable sort keeps equally strong employees in the manager's order, so the choice does not
    // change from one turn to the next.
    std::stable_sort(bought.begin(), bought.end(),
                     [](const EmployerPlace* a, const EmployerPlace* b) { return Strength(*a) > Strength(*b); });
    if (bought.size() > 3) bought.resize(3);
    return bought;
}

bool LobbyBot::TryOnce(const std::string& action) {
    // Allows kMaxTapsPerAction tries for each action text, not just one. A true result has already
    // used up a try.
    if (_taps.count(action) >= kMaxTapsPerAction) return false;
    _taps.insert(action);
    return true;
}

bool LobbyBot::PlanHire() {
    MoneyManager* money = MoneyManager::Instance();
    if (!money) return false;
    EmployerPlace* cheapest = nullptr;
    for (EmployerPlace* place : _manager->EmployerPlaces()) {
        const PlayerUnitSO* unit = place->UnitSO();
        if (!unit || place->IsBought() || !place->_ButtonBuy || unit->BuyCost > money->CoffeePoints()) continue;
        // An employee whose tries are used up is passed over, which gives the next cheapest a
        // chance.
        if (_taps.count("hire " + unit->ItemName) >= kMaxTapsPerAction) continue;
        if (!cheapest || unit->BuyCost < cheapest->UnitSO()->BuyCost) cheapest = place;
    }
    if (!cheapest) return false;
    // The tap on the tab was this turn's move; the hire follows on a later turn.
    if (!ShowScreen("Employers")) return true;
    RectTransform* button = RectOf(cheapest->_ButtonBuy);
    if (!button || !TapInList(*button)) return true;
    // Counted only after a real tap, so scrolling towards the button costs no tries.
    TryOnce("hire " + NameOf(*cheapest));
    Write("bot_hire", NameOf(*cheapest));
    return true;
}

bool LobbyBot::PlanSquad() {
    std::vector<EmployerPlace*> target = SquadTarget();
    std::vector<UnitPlace*> slots = _manager->UnitPlaces();
    std::stable_sort(slots.begin(), slots.end(),
                     [](const UnitPlace* a, const UnitPlace* b) { return a->PlaceID() < b->PlaceID(); });
    std::size_t k = 0;
    for (UnitPlace* slot : slots) {
        // A hidden slot does not use up an employee: the strongest goes to the first visible slot,
        // the next to the second.
        if (!slot->gameObject().activeInHierarchy() || k >= target.size()) continue;
        EmployerPlace& wanted = *target[k++];
        if (slot->ActiveUnit() == wanted.UnitSO()) continue;
        std::string action = "squad " + std::to_string(slot->PlaceID()) + " " + NameOf(wanted);
        if (_taps.count(action) >= kMaxTapsPerAction) continue;
        // Filling a slot takes two taps over several turns. The replace button on the Play screen
        // comes first; once the slot waits for a pick and the employee list shows, the card is
        // tapped.
        if (slot->IsWaitingForPick() && ScreenShown("Employers")) {
            // The card's picture: a press there selects the card, not its hire or upgrade button.
            RectTransform* card = RectOf(&wanted);
            // The offset counts from the card's centre, so this lands 100 from its left edge: for
            // a width of 600, 300 + (100 - 300) = 100.
            if (!card || !TapInList(*card, {100 - card->size.x / 2, 0})) return true;
            TryOnce(action);
            Write("bot_pick", NameOf(wanted));
            return true;
        }
        if (!ShowScreen("Play")) return true;
        for (UnitReplaceButton* replace : _engine.activeScene()->FindObjectsOfType<UnitReplaceButton>())
            if (replace->PlaceID() == slot->PlaceID())
                if (RectTransform* rect = RectOf(replace)) {
                    Tap(*rect);
                    Write("bot_replace", "slot " + std::to_string(slot->PlaceID()));
                    return true;
                }
        // With no replace button to tap for this slot, the turn passes to the next planner.
        return false;
    }
    return false;
}

bool LobbyBot::PlanUpgrade() {
    MoneyManager* money = MoneyManager::Instance();
    if (!money) return false;
    EmployerPlace* cheapest = nullptr;
    for (EmployerPlace* place : SquadTarget()) {
        int cost = place->CalculateUpgradeCost();
        if (place->Level() >= EmployerPlace::_MaxLevel || cost > money->PapperClips() || !place->_ButtonUpgrade)
            continue;
        // The level is part of the text, so each level has its own tries: after a rise from 2 to 3
        // the count starts anew.
        if (_taps.count("upgrade " + NameOf(*place) + std::to_string(place->Level())) >= kMaxTapsPerAction) continue;
        if (!cheapest || cost < cheapest->CalculateUpgradeCost()) cheapest = place;
    }
    if (!cheapest) return false;
    if (!ShowScreen("Employers")) return true;
    RectTransform* button = RectOf(cheapest->_ButtonUpgrade);
    if (!button || !TapInList(*button)) return true;
    // Must be put together exactly like the text checked above, or the limit would not take
    // effect.
    TryOnce("upgrade " + NameOf(*cheapest) + std::to_string(cheapest->Level()));
    Write("bot_upgrade", NameOf(*cheapest));
    return true;
}

int LobbyBot::ChooseFloor(int reached, LastBattle last) {
    // With 10 waves a floor, floor 3 would begin at wave (3 - 1) * 10 + 1 = 21. A battle from
    // there that ended before wave 21 + kShortBattleWaves sends the bot down to floor 2; with no
    // waves on record it takes the highest floor reached.
    int firstWave = (last.floor - 1) * WaveManager::kWavesPerFloor + 1;
    bool short_ = last.floor > 1 && last.wavesReached > 0 && last.wavesReached < firstWave + kShortBattleWaves;
    int floor = short_ ? last.floor - 1 : reached;
    // The upper bound is kept at 1 or more because std::clamp needs its low bound not to exceed
    // the high one.
    return std::clamp(floor, 1, std::max(reached, 1));
}

// Steps the selector with its arrows, one tap a move, until it shows the floor to climb from.
bool LobbyBot::PlanFloor() {
    if (!_startBattle) return false;
    auto* selector = _engine.activeScene()->FindObjectOfType<FloorSelector>(true);
    if (!selector) return false;
    int target = ChooseFloor(selector->MaxFloor(), _last);
    if (selector->SelectedFloor == target) return false;
    // Named after the floor shown, not the target, so each step has its own tries: going from 5 to
    // 2 uses "floor 5", "floor 4" and "floor 3".
    std::string action = "floor " + std::to_string(selector->SelectedFloor);
    if (_taps.count(action) >= kMaxTapsPerAction) return false;
    if (!ShowScreen("Play")) return true;
    engine::GameObject* arrow =
        selector->_Vis ? selector->_Vis->FindChild(selector->SelectedFloor < target ? "Up" : "Down") : nullptr;
    // A missing or hidden arrow ends the attempt, and the battle can start from the floor shown.
    RectTransform* rect = arrow && arrow->activeInHierarchy() ? arrow->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    TryOnce(action);
    Tap(*rect);
    Write("bot_floor", std::to_string(target));
    return true;
}

bool LobbyBot::PlanStart() {
    // The try is taken before the screen is checked, so a turn spent on opening the Play tab uses
    // one too.
    if (!_startBattle || !TryOnce("start")) return false;
    if (!ShowScreen("Play")) return true;
    for (LobbyScreen* screen : _screens) {
        if (screen->_ScreenName != "Play" || !screen->_Vis) continue;
        engine::GameObject* start = screen->_Vis->FindChild("Start");
        if (RectTransform* rect = start ? start->GetComponent<RectTransform>() : nullptr) {
            Tap(*rect);
            Write("bot_start_battle", "");
            _startTapped = true;
            _done = true;
            return true;
        }
    }
    // With no start button found, BeforeInput has no move left and ends the visit.
    return false;
}

bool LobbyBot::ScreenShown(const std::string& name) const {
    for (LobbyScreen* screen : _screens)
        if (screen->_ScreenName == name && screen->_Vis && screen->_Vis->activeInHierarchy()) return true;
    return false;
}

// True when the screen already shows; otherwise taps its tab and returns false.
bool LobbyBot::ShowScreen(const std::string& name) {
    if (ScreenShown(name)) return true;
    for (LobbyButton* tab : _engine.activeScene()->FindObjectsOfType<LobbyButton>())
        if (tab->_ButtonName == name)
            if (RectTransform* rect = RectOf(tab)) Tap(*rect);
    return false;
}

// Taps the control when the list shows it whole; otherwise drags the list towards it and returns false.
bool LobbyBot::TapInList(RectTransform& target, Vec2 offset) {
    engine::Rect view = _list->GetComponent<RectTransform>()->CanvasRect();
    engine::Rect r = target.CanvasRect();
    float above = view.y + kMargin - r.y;
    float below = (r.y + r.h) - (view.y + view.h - kMargin);
    // Positive travel pulls the list down, negative pulls it up. With a view from 100 to 700 and a
    // margin of 20, a control ending at 740 is 60 below the limit of 680, so travel is -60. If
    // both edges stick out, the top one decides.
    float travel = above > 0 ? above : (below > 0 ? -below : 0);
    // A list already at its end cannot bring the control nearer: tap it where it is.
    if ((travel > 0 && _list->offset() <= 0) || (travel < 0 && _list->offset() >= _list->maxOffset())) travel = 0;
    if (travel == 0) {
        Tap(target, offset);
        return true;
    }
    float most = view.h * 0.4f;
    // One drag covers at most 40% of the view's height; a longer way takes several turns, each
    // measured again.
    travel = std::clamp(travel, -most, most);
    // A shorter pull is stretched to kMinDrag in the same direction.
    if (std::abs(travel) < kMinDrag) travel = travel > 0 ? kMinDrag : -kMinDrag;
    // Starting half the travel before the middle centres the drag on the list: for -60 in a view
    // from 100 to 700 it runs from 430 to 370.
    Vec2 from{view.x + 60, view.y + view.h / 2 - travel / 2};
    _pointer.Drag(from, {from.x, from.y + travel}, kDragFrames);
    return false;
}

void LobbyBot::Tap(RectTransform& target, Vec2 offset) {
    engine::Rect r = target.CanvasRect();
    _pointer.Tap({r.x + r.w / 2 + offset.x, r.y + r.h / 2 + offset.y});
}

void LobbyBot::Write(const std::string& event, const std::string& unit) {
    if (!_trace) return;
    MoneyManager* money = MoneyManager::Instance();
    GameTrace::Json fields = {{"what", unit}};
    // Without a MoneyManager the line is still written, just without the balances.
    if (money) {
        fields["paper_clips"] = money->PapperClips();
        fields["coffee_points"] = money->CoffeePoints();
    }
    _trace->Write(event, std::move(fields));
}

}  // namespace game
