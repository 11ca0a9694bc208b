#pragma once
// Watches a battle through the game's own events and counts what happened. Given a stream, it also writes
// every event as one JSON object a line, stamped with the simulated time ("t") and named ("event").
#include <cstdint>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace game {

class DonutManager;
class GameItemBase;
class GameManager;
class MainGear;
class PlayerManager;
class SlaveGear;
class SpawnManager;
class UnitBase;
class WaveManager;

class GameTrace {
public:
    struct Counts {
        long long ticks = 0;
        long long waveTicks = 0;  // ticks while a wave runs
        int unitsSpawned = 0;
        int unitsDied = 0;  // employees
        int enemiesReleased = 0;
        int enemiesKilled = 0;
        int enemiesPassed = 0;  // reached the player's end of the lane
        int heartsLost = 0;
        int wavesStarted = 0;
        int wavesCompleted = 0;
        bool levelCompleted = false;
        int levelWaves = 0;  // the wave during which the level ended
        int paperClips = 0;
        int coffeePoints = 0;
    };
    // One fought wave: how long it took and what it cost.
    struct WaveRecord {
        int wave = 0;  // counted from 1
        bool boss = false;
        int enemies = 0;
        double seconds = 0;
        int heartsLost = 0;
        int unitsSpawned = 0;
        bool won = false;
    };
    using Json = nlohmann::ordered_json;

    // `out` may be null: then only the counts are kept.
    GameTrace(engine::Engine& engine, std::ostream* out);
    ~GameTrace();
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    // Listens to the services of the active battle scene; false when one of them is missing.
    bool Attach();
    // After every frame: the frame's sounds and the employees it released.
    void EndFrame();
    // Any other line, such as what the bot did.
    void Write(const std::string& event, Json fields = Json::object());

    const Counts& counts() const { return _counts; }
    const std::vector<WaveRecord>& waves() const { return _waves; }
    bool writeFailed() const;
    // Simulated seconds since the running wave started; 0 between waves.
    double WaveSeconds() const;

private:
    struct Watched {
        engine::Ref<UnitBase> unit;
        engine::Event<UnitBase&>::Subscription died;
    };

    double Now() const;
    void OnTick(SlaveGear& gear);
    void OnSpawn(GameItemBase& item);
    void OnRelease(UnitBase& enemy);
    void OnDied(UnitBase& unit);
    void OnDonuts(int donuts);
    void OnHearts(int hearts);
    void OnWaveStarted();
    void OnWaveCompleted(bool lastWave, int wavesCount);
    void OnLevelCompleted(int wavesCount);
    void CloseWave(bool won);
    void WriteSpawned();
    void WriteSounds();
    void ForgetGone();
    static std::string NameOf(const UnitBase& unit);
    int GearNumber(const SlaveGear& gear);

    engine::Engine& _engine;
    std::ostream* _out;
    Counts _counts;
    GameManager* _gameManager = nullptr;
    WaveManager* _waveManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    int _hearts = 0;
    bool _passPending = false;  // a heart was just lost: the enemy dying next walked past the end
    double _waveStartTime = 0;
    std::vector<WaveRecord> _waves;  // the last one is open while its wave runs
    bool _waveOpen = false;
    std::vector<engine::Ref<UnitBase>> _spawnedThisFrame;
    // Gears numbered 1, 2, ... in the order they first tick: the same in every run of a seed, unlike the
    // engine's object ids, which count every object the process ever made.
    std::map<engine::ObjectId, int> _gearNumbers;
    std::vector<Watched> _watched;
    std::vector<engine::Event<>::Subscription> _plain;
    engine::Event<SlaveGear&>::Subscription _tick;
    engine::Event<GameItemBase&>::Subscription _spawn;
    engine::Event<UnitBase&>::Subscription _release;
    engine::Event<int>::Subscription _donuts;
    engine::Event<int>::Subscription _heartsChanged;
    engine::Event<bool, int>::Subscription _waveCompleted;
    engine::Event<int>::Subscription _levelCompleted;
};

}  // namespace game
