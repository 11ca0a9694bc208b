/*
 * Turns a battle's events into running totals, one record per wave and, when a stream was given,
 * lines of JSON. Attach has to succeed first, because the handlers use the manager pointers it
 * stores without checking them. Events then arrive in the middle of a frame, while EndFrame closes
 * it: it reports the new employees and the sounds, then resets what was remembered for that frame.
 * OnHearts and OnDied work as a pair, the first leaving a flag that tells the second whether an
 * enemy walked past or was killed. OnWaveStarted opens the record that the other handlers fill
 * until CloseWave ends it.
 */
#include "game/app/GameTrace.h"

#include <algorithm>
#include <ostream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/Engine.h"
#include "engine/core/Transform.h"
#include "game/combat/UnitBase.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/WaveManager.h"
#include "game/scene/LevelWaveSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"
#include "game/scene/UnitSO.h"

namespace game {

using Json = GameTrace::Json;

GameTrace::GameTrace(engine::Engine& engine, std::ostream* out) : _engine(engine), _out(out) {}

GameTrace::~GameTrace() = default;

bool GameTrace::Attach() {
    _gameManager = _engine.FindObjectOfType<GameManager>(true);
    _waveManager = _engine.FindObjectOfType<WaveManager>(true);
    _playerManager = _engine.FindObjectOfType<PlayerManager>(true);
    auto* donuts = _engine.FindObjectOfType<DonutManager>(true);
    auto* spawner = _engine.FindObjectOfType<SpawnManager>(true);
    auto* field = _engine.FindObjectOfType<GearsFieldManager>(true);
    // All lookups come before the first subscription, so a false return leaves this call listening
    // to nothing.
    if (!_gameManager || !_waveManager || !_playerManager || !donuts || !spawner || !field || !field->_MainGear)
        return false;
    // The starting point for OnHearts, which gets the new count and subtracts. Left at 0, a first
    // drop from 3 to 2 would be booked as 0 - 2 = -2 lost.
    _hearts = _playerManager->LifeCount();
    _tick = field->_MainGear->OnTickEvent.Subscribe([this](SlaveGear& gear) { OnTick(gear); });
    _spawn = spawner->OnSpawnItemEvent.Subscribe([this](GameItemBase& item) { OnSpawn(item); });
    _release = _waveManager->OnReleaseEnemyEvent.Subscribe([this](UnitBase& enemy) { OnRelease(enemy); });
    _donuts = donuts->OnUpdateSoftMoneyEvent.Subscribe([this](int money) { OnDonuts(money); });
    _heartsChanged = _playerManager->OnLifeCountChangedEvent.Subscribe([this](int hearts) { OnHearts(hearts); });
    _plain.push_back(_gameManager->StartWaveEvent.Subscribe([this] { OnWaveStarted(); }));
    _waveCompleted = _gameManager->CompleteWaveEvent.Subscribe(
        [this](bool lastWave, int wavesCount) { OnWaveCompleted(lastWave, wavesCount); });
    _levelCompleted =
        _gameManager->CompleteLevelEvent.Subscribe([this](int wavesCount) { OnLevelCompleted(wavesCount); });
    // Whatever the silent recorder holds from building the scene is not part of the battle.
    if (auto* silent = _engine.audio().silentBackend()) silent->records.clear();
    return true;
}

double GameTrace::Now() const { return _engine.time().time; }

// The stamp goes in first and ordered_json keeps insertion order, so lines begin with "t" and
// "event". A field with one of those names would replace the stamp's value.
void GameTrace::Write(const std::string& event, Json fields) {
    if (!_out) return;
    Json line = {{"t", Now()}, {"event", event}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    *_out << line.dump() << '\n';
}

// No stream counts as no failure. A stream's error state lasts until cleared, so one check after
// the run also finds an earlier fault; Write does not flush, so a fault may show only at a later
// write.
bool GameTrace::writeFailed() const { return _out && !*_out; }

std::string GameTrace::NameOf(const UnitBase& unit) {
    const UnitSO* so = unit.unitSO();
    return so ? so->ItemName : std::string();
}

void GameTrace::OnTick(SlaveGear& gear) {
    bool running = _gameManager->IsWaveStarted();
    ++_counts.ticks;
    if (running) ++_counts.waveTicks;
    if (!_out) return;
    auto* spawn = dynamic_cast<SlaveGearSpawn*>(&gear);
    // A spawn gear is named after its unit, or left empty while it has none; other gears are
    // "transmitter".
    std::string kind = spawn ? (spawn->UnitSO() ? spawn->UnitSO()->ItemName : std::string()) : "transmitter";
    Write("tick", {{"gear", kind}, {"gear_id", GearNumber(gear)}, {"level", gear.Level()}, {"wave_running", running}});
}

int GameTrace::GearNumber(const SlaveGear& gear) {
    auto found = _gearNumbers.find(gear.Id());
    if (found != _gearNumbers.end()) return found->second;
    // Entries are not removed, so size plus one is a free number: the first gear gets 1, the third
    // new one gets 3.
    int number = static_cast<int>(_gearNumbers.size()) + 1;
    _gearNumbers.emplace(gear.Id(), number);
    return number;
}

void GameTrace::OnSpawn(GameItemBase& item) {
    auto* unit = dynamic_cast<UnitBase*>(&item);
    if (!unit) return;
    // Both sides are watched. The reference kept beside the subscription lets ForgetGone see when
    // the unit no longer exists.
    _watched.push_back({engine::Ref<UnitBase>(unit), unit->OnDieEvent.Subscribe([this](UnitBase& u) { OnDied(u); })});
    // Enemies wait hidden until they are released; an employee is told once its spawn gear has set it up.
    if (!unit->IsEnemy()) _spawnedThisFrame.emplace_back(unit);
}

void GameTrace::WriteSpawned() {
    for (const auto& ref : _spawnedThisFrame) {
        UnitBase* unit = ref.Get();
        // An employee destroyed in the frame it appeared is neither counted nor written.
        if (!unit) continue;
        ++_counts.unitsSpawned;
        // What matters is whether a wave is open when the frame ends; between waves the unit goes
        // into the total alone.
        if (_waveOpen) ++_waves.back().unitsSpawned;
        if (!_out) continue;
        engine::Vec3 p = unit->transform().position();
        Write("unit_spawned", {{"unit", NameOf(*unit)}, {"count", unit->UnitsCount()}, {"x", p.x}, {"y", p.y}});
    }
    // Also needed without a stream, or the same units would be counted again next frame.
    _spawnedThisFrame.clear();
}

void GameTrace::OnRelease(UnitBase& enemy) {
    ++_counts.enemiesReleased;
    // With a WaitingCount of 5 the line says 4, leaving out the enemy being released.
    if (_out) Write("enemy_released", {{"unit", NameOf(enemy)}, {"waiting", _waveManager->WaitingCount() - 1}});
}

void GameTrace::OnDied(UnitBase& unit) {
    bool passed = false;
    if (unit.IsEnemy()) {
        // The first enemy death after a heart change uses up the flag, so a second death in that
        // frame counts as a kill. An employee's death leaves the flag alone.
        passed = _passPending;
        _passPending = false;
        if (passed)
            ++_counts.enemiesPassed;
        else
            ++_counts.enemiesKilled;
    } else {
        ++_counts.unitsDied;
    }
    // Without a trace file the counts are all there is to keep: no line is built.
    if (!_out) return;
    engine::Vec3 p = unit.transform().position();
    Json fields = {{"unit", NameOf(unit)}, {"enemy", unit.IsEnemy()}, {"x", p.x}};
    if (unit.IsEnemy()) fields["passed"] = passed;
    Write("unit_died", std::move(fields));
}

void GameTrace::OnDonuts(int donuts) {
    if (_out) Write("donuts", {{"donuts", donuts}});
}

void GameTrace::OnHearts(int hearts) {
    // Going from 3 hearts to 2 adds 1. _hearts must keep the old count until both sums are done.
    _counts.heartsLost += _hearts - hearts;
    if (_waveOpen) _waves.back().heartsLost += _hearts - hearts;
    _hearts = hearts;
    _passPending = true;
    Write("hearts", {{"hearts", hearts}});
}

void GameTrace::OnWaveStarted() {
    ++_counts.wavesStarted;
    _waveStartTime = Now();
    ForgetGone();
    WaveRecord record;
    // The wave's own number: a battle begun on a higher floor starts past 1.
    record.wave = _waveManager->CurrentWave() + 1;
    // Without wave data the record keeps 0 enemies and no boss.
    if (const LevelWaveSO* wave = _waveManager->CurrentWaveSO()) {
        record.enemies = wave->EnemyCount;
        record.boss = wave->IsBossWave;
    }
    // The record goes in before _waveOpen is set, since that flag is what lets other handlers use
    // _waves.back().
    _waves.push_back(record);
    _waveOpen = true;
    Write("wave_started", {{"wave", record.wave}, {"enemies", record.enemies}, {"boss", record.boss}});
}

double GameTrace::WaveSeconds() const { return _waveOpen ? Now() - _waveStartTime : 0; }

void GameTrace::CloseWave(bool won) {
    // The first close decides: a level that completes right after its last wave was won does not
    // turn that wave into a loss.
    if (!_waveOpen) return;
    _waveOpen = false;
    _waves.back().seconds = Now() - _waveStartTime;
    _waves.back().won = won;
}

void GameTrace::OnWaveCompleted(bool, int wavesCount) {
    ++_counts.wavesCompleted;
    CloseWave(true);
    // The time is worked out here because WaveSeconds gives 0 once CloseWave has run. A wavesCount
    // of 0 is written as wave 1.
    Write("wave_completed", {{"wave", wavesCount + 1}, {"seconds", Now() - _waveStartTime}, {"hearts", _hearts}});
}

void GameTrace::OnLevelCompleted(int wavesCount) {
    _counts.levelCompleted = true;
    _counts.levelWaves = wavesCount;
    // A wave still open when the level ends was not won.
    CloseWave(false);
    // The same sums the game manager pays out right after this event.
    _counts.paperClips = BalanceManager::CalculateGoldCoinsRewardForWave(
        wavesCount, _gameManager->GetLevelRewardAmount(MoneyType::GoldCoins));
    _counts.coffeePoints = BalanceManager::CalculateDiamonsRewardForWave(
        wavesCount, _gameManager->GetLevelRewardAmount(MoneyType::Diamonds));
    Write("level_completed",
          {{"waves", wavesCount}, {"paper_clips", _counts.paperClips}, {"coffee_points", _counts.coffeePoints}});
}

void GameTrace::WriteSounds() {
    auto* silent = _engine.audio().silentBackend();
    if (!silent) return;
    for (const engine::AudioRecord& r : silent->records) {
        // Leaves the loop but not the method, so the records are emptied even when nothing is
        // written.
        if (!_out) break;
        if (r.kind != engine::AudioRecordKind::Play && r.kind != engine::AudioRecordKind::OneShot) continue;
        Write("sound", {{"name", r.clipName}, {"pitch", r.pitch}, {"loop", r.loop}});
    }
    // Read once and dropped, so a long run does not keep every sound it ever played.
    silent->records.clear();
}

void GameTrace::ForgetGone() {
    // Run at each wave start, this keeps the list from growing with the dead of the whole battle.
    _watched.erase(std::remove_if(_watched.begin(), _watched.end(), [](const Watched& w) { return !w.unit; }),
                   _watched.end());
}

void GameTrace::EndFrame() {
    WriteSpawned();
    WriteSounds();
    // A heart lost with no enemy death in the same frame must not mark a later kill as passed.
    _passPending = false;
}

}  // namespace game
