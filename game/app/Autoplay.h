#pragma once
// One autoplayed battle: the bot plays the loaded battle scene frame by frame, as fast as the machine
// allows, while the trace watches; at the end it sums up the run as one JSON report.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "game/app/AutoplayBot.h"
#include "game/app/GameTrace.h"

namespace engine {
class Engine;
}

namespace game {

class Autoplay {
public:
    // A wave that runs this long is taken to be stuck, so a run always ends.
    static constexpr double kMaxWaveSeconds = 1800;

    struct Settings {
        std::uint64_t seed = 0;   // only reported: the engine is already seeded
        int maxWaves = 0;         // 0: until the level completes
        long long maxFrames = 0;  // 0: no limit
        std::ostream* trace = nullptr;
    };

    Autoplay(engine::Engine& engine, Settings settings);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays until the level completes, maxWaves waves are won, the bot is stuck, maxFrames frames ran or
    // the window closed. False, before any frame, when the active scene is not a battle.
    bool Play();
    GameTrace::Json Report() const;
    // Why the run ended: "level_completed", "max_waves", "stalled", "wave_timeout", "frames" or "quit".
    const std::string& endReason() const { return _endReason; }
    const GameTrace& trace() const { return _trace; }
    // Game seconds from the first frame of this battle to its end.
    double BattleSeconds() const { return _battleSeconds; }

private:
    bool Finished();
    // 1-based floor numbers: the one the battle began on and the highest it showed.
    int FloorNow() const;

    engine::Engine& _engine;
    Settings _settings;
    GameTrace _trace;
    AutoplayBot _bot;
    std::string _endReason;
    long long _frames = 0;
    double _wallSeconds = 0;
    double _battleSeconds = 0;
    int _startFloor = 1;
};

}  // namespace game
