#pragma once
// Several autoplayed battles in a row on one save: each battle as a single autoplay plays it; then the
// results button (or, when the battle was cut short, the home panel) leads to the lobby, where the lobby
// bot spends what the battle earned and starts the next battle. The report is the last battle's, with
// the whole run's frames and times and one entry per battle.
#include <functional>
#include <string>
#include <vector>

#include "game/app/Autoplay.h"
#include "game/app/GameTrace.h"

namespace engine {
class Engine;
}

namespace game {

class AutoplayCampaign {
public:
    // Leaving a battle or spending in the lobby that takes longer than this is taken to be stuck.
    static constexpr double kMaxTransitionSeconds = 120;

    struct Settings {
        Autoplay::Settings battle;
        int battles = 1;
    };

    AutoplayCampaign(engine::Engine& engine, Settings settings);

    // False, before any frame, when the active scene is not a battle.
    bool Play();
    GameTrace::Json Report() const;
    const std::string& endReason() const { return _endReason; }

private:
    bool LeaveBattle(const std::string& battleEnd);
    bool VisitLobby(bool startBattle, GameTrace::Json& entry);
    // Runs frames, calling `move` before each one reads the pointer, until `done` holds; false when it
    // did not within kMaxTransitionSeconds or the window closed.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& move);
    bool ActiveSceneIs(const char* name) const;
    GameTrace::Json Balances() const;

    engine::Engine& _engine;
    Settings _settings;
    GameTrace _lobbyTrace;  // the moves between battles
    std::vector<GameTrace::Json> _battles;
    GameTrace::Json _lastReport;
    std::string _endReason;
    long long _frames = 0;
    double _wallSeconds = 0;
};

}  // namespace game
