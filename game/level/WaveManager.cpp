/*
 * Runs the battle's waves in a cycle driven by the game manager's events. Starting a wave spawns
 * its enemies hidden into two lists: _enemies shrinks as a routine releases them, _enemiesAll
 * shrinks as they die, and when the second is empty the wave is reported complete. The completion
 * event then raises _currentWave and starts a routine that slides the background and prepares the
 * next offers. Inject must come before Init, since Init subscribes to the manager that Inject
 * found.
 */
#include "game/level/WaveManager.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Label.h"
#include "game/app/AnalyticsEvents.h"
#include "game/audio/SoundDirector.h"
#include "game/gears/GearsChoise.h"
#include "game/level/BossMessage.h"
#include "game/level/FloorMessage.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/scene/LevelSO.h"
#include "game/scene/LevelWaveSO.h"
#include "game/scene/SpawnManager.h"
#include "game/scene/UnitSO.h"

namespace game {

namespace {
constexpr const char* kSoundCompleteWave = "Sound_CompleteWave";
constexpr const char* kSoundSwitchBackground = "Sound_SwitchBG";
constexpr const char* kSoundBoss = "Sound_Boss";

// Present in the scene, shown, and landed on the lane.
bool OnTheLane(const UnitBase& unit) {
    return unit.IsActivated() && !unit.gameObject().IsDestroyed() && unit.gameObject().activeInHierarchy();
}

void DropStale(std::vector<engine::Ref<UnitBase>>& units) {
    units.erase(std::remove_if(units.begin(), units.end(), [](const engine::Ref<UnitBase>& u) { return !u; }),
                units.end());
}
}  // namespace

void WaveManager::Inject(engine::DiContainer& c) {
    _gameManager = c.TryResolve<GameManager>();
    _spawnManager = c.TryResolve<SpawnManager>();
    _gearChoise = c.TryResolve<GearsChoise>();
    _levelManager = c.TryResolve<LevelManager>();
    _sounds = c.TryResolve<SoundDirector>();
}

int WaveManager::GetCurrentWaveIndex() const {
    int count = _level ? static_cast<int>(_level->Waves.size()) : 0;
    // With 20 waves authored, wave 23 uses index 19. With none the result is -1, which
    // CurrentWaveSO turns into null.
    return _currentWave < count ? _currentWave : count - 1;
}

const LevelWaveSO* WaveManager::CurrentWaveSO() const {
    int index = GetCurrentWaveIndex();
    return index >= 0 ? _level->Waves[static_cast<std::size_t>(index)] : nullptr;
}

void WaveManager::Init(const LevelSO* level, int firstWave, int firstOfferLevel, int firstOfferRefills) {
    _level = level;
    _currentWave = firstWave > 0 ? firstWave : 0;
    UpdateUI();
    const LevelWaveSO* wave = CurrentWaveSO();
    // UpdateUI has just written the alive count, and this wave is not spawned yet, so the coming
    // wave's size replaces it.
    if (wave) ShowEnemyCount(wave->EnemyCount);
    if (_gearChoise) {
        _gearChoise->Init();
        _gearChoise->ShowGearsChoise(wave, firstOfferLevel);
        if (firstOfferRefills > 0) _gearChoise->RefillOffers(wave, firstOfferLevel, firstOfferRefills);
    }
    // The first wave is never announced, boss wave or not.
    if (_BossMessage) _BossMessage->Init();
    if (_FloorMessage) _FloorMessage->Init();
    if (_gameManager) {
        _startWave = _gameManager->StartWaveEvent.Subscribe([this] { OnStartWave(); });
        _completeWave = _gameManager->CompleteWaveEvent.Subscribe(
            [this](bool lastWave, int wavesCount) { OnCompleteWave(lastWave, wavesCount); });
        _completeLevel =
            _gameManager->CompleteLevelEvent.Subscribe([this](int wavesCount) { OnCompleteLevel(wavesCount); });
    }
}

void WaveManager::UpdateUI() {
    if (_TextWaves) _TextWaves->text = "Waves: " + std::to_string(_currentWave + 1);
    ShowEnemyCount(AliveCount());
}

void WaveManager::ShowEnemyCount(int count) {
    if (_TextEnemyCount) _TextEnemyCount->text = std::to_string(count);
}

void WaveManager::OnStartWave() {
    if (_BossMessage) _BossMessage->CloseMessage();
    const LevelWaveSO* wave = CurrentWaveSO();
    if (!wave) return;
    _spawnDelay = wave->EnemySpawnDelay;
    SpawnWaveEnemies(*wave);
    // The copy is taken before any release, so enemies still hidden count as alive and keep the
    // wave open.
    _enemiesAll = _enemies;
    UpdateUI();
    _spawnCoroutine = StartRoutine(SpawnEnemies());
    AnalyticsEvents::StartWave(_currentWave);
}

void WaveManager::SpawnWaveEnemies(const LevelWaveSO& wave) {
    // Content guarantees at least one kind; a wave without any simply spawns nothing.
    if (wave.EnemyUnits.empty()) return;
    for (int i = 0; i < wave.EnemyCount; ++i) {
        // Kinds take turns: two kinds and a count of 5 give A, B, A, B, A. A null kind uses up its
        // turn, so fewer enemies spawn.
        const UnitSO* kind = wave.EnemyUnits[static_cast<std::size_t>(i) % wave.EnemyUnits.size()];
        if (!kind) continue;
        if (UnitBase* unit = SpawnEnemy(*kind)) _enemies.emplace_back(unit);
    }
}

UnitBase* WaveManager::SpawnEnemy(const UnitSO& enemySO) {
    if (!_spawnManager) return nullptr;
    engine::Vec3 at = _EnemySpawnPoint ? _EnemySpawnPoint->position() : engine::Vec3{};
    auto* unit = dynamic_cast<UnitBase*>(_spawnManager->SpawnItem(enemySO, at));
    if (!unit) return nullptr;
    unit->gameObject().SetActive(false);
    engine::ListenerId id = unit->OnDieEvent.Add([this](UnitBase& dead) { OnDieEnemy(dead); });
    // The id is kept with the unit so the listener, which captures this manager, can be removed on
    // death or teardown.
    _dieListeners.push_back({engine::Ref<UnitBase>(unit), id});
    return unit;
}

int WaveManager::ReleaseCount(int employees, int enemies) {
    int lead = employees - enemies;
    // Employees 5 against enemies 2 is a lead of 3 and lets in 4; a lead of 2 lets in 3, and a
    // lead of 1 or less lets in 1.
    return lead <= 1 ? 1 : lead + 1;
}

engine::Routine WaveManager::SpawnEnemies() {
    if (_enemies.empty()) co_return;
    // Only the first wait has a minimum: a delay of 2 waits 5 before the first release, then 2
    // between steps.
    co_await engine::Wait(std::max(_spawnDelay, kMinFirstRelease));
    while (true) {
        ReleaseStep();
        if (_enemies.empty()) co_return;
        co_await engine::Wait(_spawnDelay);
    }
}

void WaveManager::ReleaseStep() {
    int employees = 0, enemies = 0;
    for (UnitBase* unit : UnitBase::AllUnits()) {
        if (!OnTheLane(*unit)) continue;
        if (unit->IsEnemy())
            ++enemies;
        else
            ++employees;
    }
    int count = ReleaseCount(employees, enemies);
    // A full side waits: the rest come as the lane clears.
    if (_spawnManager) count = std::min(count, std::max(0, _spawnManager->_MaxUnitsPerSide - enemies));
    for (int i = 0; i < count; ++i) ActivateUnit(_enemies);
}

void WaveManager::ActivateUnit(std::vector<engine::Ref<UnitBase>>& units) {
    if (units.empty()) return;
    if (UnitBase* unit = units.front().Get()) {
        unit->gameObject().SetActive(true);
        // Listeners run before the erase below, so WaitingCount still includes this unit during
        // the call.
        OnReleaseEnemyEvent.Invoke(*unit);
    }
    // The entry goes even when its unit is gone, so a stale one uses up a release.
    units.erase(units.begin());
}

void WaveManager::RemoveEnemy() {
    while (!_enemies.empty()) {
        UnitBase* unit = _enemies.back().Get();
        // Taken off the list before the damage, so the routine cannot release a unit killed here.
        // Stale entries are skipped until a live one turns up.
        _enemies.pop_back();
        if (!unit) continue;
        if (auto* health = unit->GetComponent<HealthController>()) health->AddDamage(kRemoveEnemyDamage, 1, false);
        UpdateUI();
        return;
    }
}

void WaveManager::OnDieEnemy(UnitBase& unit) {
    ForgetDieListener(unit);
    _enemiesAll.erase(std::remove(_enemiesAll.begin(), _enemiesAll.end(), engine::Ref<UnitBase>(&unit)),
                      _enemiesAll.end());
    // An enemy removed without dying cannot hold the wave open.
    DropStale(_enemiesAll);
    UpdateUI();
    // The IsWaveStarted check keeps deaths outside a running wave from completing one.
    if (_enemiesAll.empty() && _gameManager && _gameManager->IsWaveStarted())
        _gameManager->CompleteWave(false, _currentWave);
}

void WaveManager::ForgetDieListener(UnitBase& unit) {
    for (auto it = _dieListeners.begin(); it != _dieListeners.end(); ++it) {
        if (it->unit.Get() != &unit) continue;
        unit.OnDieEvent.Remove(it->id);
        _dieListeners.erase(it);
        break;
    }
    _dieListeners.erase(
        std::remove_if(_dieListeners.begin(), _dieListeners.end(), [](const DieListener& l) { return !l.unit; }),
        _dieListeners.end());
}

void WaveManager::OnCompleteWave(bool, int) {
    AnalyticsEvents::CompleteWave(_currentWave);
    // Raised after the analytics call, which reports the finished wave, and before the routine,
    // which works with the next one.
    ++_currentWave;
    if (_sounds) _sounds->PlaySound(kSoundCompleteWave);
    StartRoutine(ShowWaveComplete());
    StopBossMusic();
}

engine::Routine WaveManager::ShowWaveComplete() {
    co_await engine::Wait(kWaveCompleteSlideDelay);
    // _currentWave already points at the next wave: after index 4 it is 5, and 5 % 5 is 0, so the
    // next floor comes; after index 3 it is 4 and the floor stays.
    if (_levelManager) _levelManager->ChangeBackground(_currentWave % kWavesPerFloor == 0);
    if (_sounds) _sounds->PlaySound(kSoundSwitchBackground);
    co_await engine::Wait(kOfferDelay);
    const LevelWaveSO* wave = CurrentWaveSO();
    if (_gearChoise) _gearChoise->ShowGearsChoise(wave);
    if (wave && wave->IsBossWave) {
        // The announcement names the wave's first kind, so the boss has to be listed first in its
        // wave.
        const UnitSO* boss = wave->EnemyUnits.empty() ? nullptr : wave->EnemyUnits.front();
        if (_BossMessage && boss) _BossMessage->ShowMessage(boss->ItemName);
        if (_sounds) _sounds->PlaySound(kSoundBoss, true);
    }
    UpdateUI();
    if (wave) ShowEnemyCount(wave->EnemyCount);
}

void WaveManager::OnCompleteLevel(int) {
    // Without this the routine would go on letting waiting enemies in after the level has ended.
    if (_spawnCoroutine) StopRoutine(_spawnCoroutine);
    _spawnCoroutine = 0;
    StopBossMusic();
}

void WaveManager::StopBossMusic() {
    if (_sounds) _sounds->StopSound(kSoundBoss);
}

void WaveManager::ShowFloorMessage(int floor, const std::string& floorName) {
    if (_FloorMessage) _FloorMessage->ShowMessage(floorName, floor);
}

void WaveManager::OnDestroy() {
    // The enemies may outlive this manager while the scene is torn down.
    for (DieListener& l : _dieListeners)
        if (UnitBase* unit = l.unit.Get()) unit->OnDieEvent.Remove(l.id);
    _dieListeners.clear();
}

}  // namespace game
