/*
 * Runs one battle without a player by stepping the engine in a tight loop. Before each frame's
 * input the bot makes its moves through a hook on the engine, and after each step the trace closes
 * the frame. The trace's counts, the bot's state and the frame count then decide whether to go on.
 * The same counts feed the JSON report, which is meant to be taken after the run, while the
 * battle's objects still exist.
 */
#include "game/app/Autoplay.h"

#include <chrono>

#include "engine/loop/Engine.h"
#include "game/economy/DonutManager.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"

namespace game {

using Json = GameTrace::Json;

// The bot keeps a pointer to the trace, so _trace must stay declared before _bot.
Autoplay::Autoplay(engine::Engine& engine, Settings settings)
    : _engine(engine), _settings(settings), _trace(engine, settings.trace), _bot(engine, &_trace) {}

// The hook captures this object; clearing it here also covers a Play left by an exception.
Autoplay::~Autoplay() { _engine.SetBeforeInputHook({}); }

bool Autoplay::Play() {
    // Both must attach before the hook is set, so a failure leaves the engine without one.
    if (!_trace.Attach() || !_bot.Attach()) return false;
    _engine.SetBeforeInputHook([this] { _bot.BeforeInput(); });
    auto* level = _engine.FindObjectOfType<LevelManager>(true);
    _startFloor = level ? level->StartFloorIndex() + 1 : 1;
    double simStart = _engine.time().time;
    auto start = std::chrono::steady_clock::now();
    // The trace closes the frame before Finished reads its counts. The check comes last, so at
    // least one frame runs, and maxFrames = 1 gives exactly one.
    do {
        _engine.Step();
        ++_frames;
        _trace.EndFrame();
    } while (!Finished());
    _wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The engine's clock may already be running: from 12.5 to 100 is a battle of 87.5 seconds.
    _battleSeconds = _engine.time().time - simStart;
    _engine.SetBeforeInputHook({});
    return true;
}

int Autoplay::FloorNow() const {
    auto* background = _engine.FindObjectOfType<BackgroundSwitcher>(true);
    return background ? background->FloorIndex() + 1 : 1;
}

bool Autoplay::Finished() {
    const GameTrace::Counts& c = _trace.counts();
    // The order settles ties: a frame that completes the level and also reaches maxWaves ends as
    // "level_completed".
    if (c.levelCompleted)
        _endReason = "level_completed";
    else if (_settings.maxWaves > 0 && c.wavesCompleted >= _settings.maxWaves)
        _endReason = "max_waves";
    else if (_bot.Stalled())
        _endReason = "stalled";
    else if (_trace.WaveSeconds() > kMaxWaveSeconds)
        _endReason = "wave_timeout";
    else if (_settings.maxFrames > 0 && _frames >= _settings.maxFrames)
        _endReason = "frames";
    else if (_engine.quitRequested())
        _endReason = "quit";
    return !_endReason.empty();
}

Json Autoplay::Report() const {
    const GameTrace::Counts& c = _trace.counts();
    auto* donuts = _engine.FindObjectOfType<DonutManager>(true);
    auto* player = _engine.FindObjectOfType<PlayerManager>(true);
    // The engine's whole clock, including any time before Play, unlike BattleSeconds.
    double sim = _engine.time().time;
    Json waves = Json::array();
    int heartsLostWaves = 0;
    for (const GameTrace::WaveRecord& w : _trace.waves()) {
        // Counts waves, not hearts: losses of 0, 2 and 1 give 2.
        if (w.heartsLost > 0) ++heartsLostWaves;
        waves.push_back({{"wave", w.wave},
                         {"boss", w.boss},
                         {"enemies", w.enemies},
                         {"won", w.won},
                         {"seconds", w.seconds},
                         {"hearts_lost", w.heartsLost},
                         {"units_spawned", w.unitsSpawned}});
    }
    // A battle cut short reached the wave it last started, whatever floor it began on.
    int lastStarted = _trace.waves().empty() ? 0 : _trace.waves().back().wave;
    const AutoplayBot::Moves& moves = _bot.moves();
    return Json{
        {"seed", _settings.seed},
        {"end", _endReason},
        {"waves_reached", c.levelCompleted ? c.levelWaves : lastStarted},
        {"floor", _startFloor},
        {"floor_reached", FloorNow()},
        {"hearts_lost_waves", heartsLostWaves},
        {"waves_completed", c.wavesCompleted},
        {"enemies_killed", c.enemiesKilled},
        {"enemies_passed", c.enemiesPassed},
        {"enemies_released", c.enemiesReleased},
        {"units_spawned", c.unitsSpawned},
        {"units_died", c.unitsDied},
        {"ticks", c.ticks},
        {"wave_ticks", c.waveTicks},
        {"donuts_final", donuts ? donuts->SoftMoney() : 0},
        {"hearts_left", player ? player->LifeCount() : 0},
        {"reward", {{"paper_clips", c.paperClips}, {"coffee_points", c.coffeePoints}}},
        {"bot", {{"buys", moves.buys}, {"merges", moves.merges}, {"starts", moves.starts}}},
        {"frames", _frames},
        {"sim_seconds", sim},
        {"wall_seconds", _wallSeconds},
        {"waves", std::move(waves)},
    };
}

}  // namespace game
