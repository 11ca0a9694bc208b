#pragma once
// A bot that spends in the lobby the way a person does, through the pointer only: it hires the cheapest
// employee its coffee points cover (again while it can), puts its three strongest employees into the
// squad slots through the replace buttons, upgrades them with its paper clips, cheapest upgrade first,
// steps the floor selector to the floor it means to climb from, and taps Start. It scrolls the employee list by dragging to reach a card. It reads the scene to decide,
// never to act.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/ScriptedPointer.h"

namespace engine {
class Engine;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class EmployerPlace;
class GameTrace;
class LobbyManager;
class LobbyScreen;
class UnitPlace;

class LobbyBot {
public:
    static constexpr int kDragFrames = 12;
    static constexpr int kSettleFrames = 6;  // the lobby must sit still this long before the next move
    static constexpr int kMaxTapsPerAction = 3;
    static constexpr float kMargin = 12;  // logical pixels kept between a tapped control and the list's edge
    // A shorter drag would be taken for a tap on whatever lies under it, not a scroll.
    static constexpr float kMinDrag = 48;

    // A battle lost within this many waves of its floor's first sends the next one a floor lower.
    static constexpr int kShortBattleWaves = 3;

    // The battle just played, as the floor choice reads it; floor 0 when there was none.
    struct LastBattle {
        int floor = 0;
        int wavesReached = 0;
    };

    struct Visit {
        std::vector<std::string> hired;
        int upgrades = 0;
        std::vector<std::string> squad;
        bool startTapped = false;
    };

    // `trace` may be null; when set, every move is written to it.
    LobbyBot(engine::Engine& engine, GameTrace* trace, bool startBattle);

    // False when the active scene is not a lobby.
    bool Attach();
    void BeforeInput();
    void SetLastBattle(LastBattle last) { _last = last; }
    // The highest floor reached, or one below the last battle's floor when that battle ended within the
    // floor's first kShortBattleWaves waves.
    static int ChooseFloor(int reached, LastBattle last);
    // Start tapped (or, when not asked to start, nothing left to do).
    bool Done() const { return _done; }
    // What this visit changed: the employees hired, the levels bought, the squad it leaves.
    Visit Summary() const;

private:
    bool ReadyForMove();
    bool PlanHire();
    bool PlanSquad();
    bool PlanUpgrade();
    bool PlanFloor();
    bool PlanStart();
    std::vector<EmployerPlace*> SquadTarget() const;
    static float Strength(const EmployerPlace& place);
    bool ShowScreen(const std::string& name);
    bool ScreenShown(const std::string& name) const;
    bool TapInList(engine::RectTransform& target, engine::Vec2 offset = {0, 0});
    void Tap(engine::RectTransform& target, engine::Vec2 offset = {0, 0});
    bool TryOnce(const std::string& action);
    void Write(const std::string& event, const std::string& unit);

    engine::Engine& _engine;
    GameTrace* _trace;
    bool _startBattle;
    engine::ScriptedPointer _pointer;
    LobbyManager* _manager = nullptr;
    engine::ScrollRect* _list = nullptr;
    std::vector<LobbyScreen*> _screens;
    int _quietFrames = 0;
    bool _done = false;
    std::multiset<std::string> _taps;  // each planned action, so one that does nothing is not tried forever
    std::vector<std::string> _boughtBefore;
    int _levelsBefore = 0;
    bool _startTapped = false;
    LastBattle _last;
};

}  // namespace game
