#pragma once
// Turns the level's wave definitions into enemies and counts the waves. At a wave's start every enemy of
// the wave is spawned hidden; a routine lets them into the lane over time, faster when the employees are
// ahead. The death of the last one completes the wave; between waves the background slides, the next
// gears are offered and a boss wave is announced. Once the authored waves run out the last one repeats.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/HealthController.h"
#include "game/combat/UnitBase.h"

namespace engine {
class Label;
}

namespace game {

struct LevelSO;
struct LevelWaveSO;
class BossMessage;
class FloorMessage;
class GameManager;
class GearsChoise;
class LevelManager;
class SoundDirector;
class SpawnManager;

class WaveManager : public engine::Component {
public:
    static constexpr float kRemoveEnemyDamage = 1000000;
    static constexpr float kStartSpawnDelay = 4;
    static constexpr float kMinFirstRelease = 5;  // the first enemy never comes sooner than this
    static constexpr float kWaveCompleteSlideDelay = 3;
    static constexpr float kOfferDelay = 1;
    static constexpr int kWavesPerFloor = 5;

    // Authored references; each may be left empty.
    engine::Label* _TextWaves = nullptr;
    engine::Label* _TextEnemyCount = nullptr;
    engine::Transform* _EnemySpawnPoint = nullptr;
    BossMessage* _BossMessage = nullptr;
    FloorMessage* _FloorMessage = nullptr;

    // Raised when a waiting enemy is let into the lane.
    engine::Event<UnitBase&> OnReleaseEnemyEvent;

    // Waves completed so far: also the index of the wave being fought or prepared.
    int CurrentWave() const { return _currentWave; }
    // The definition index of the current wave: the last authored wave once they are used up.
    int GetCurrentWaveIndex() const;
    const LevelWaveSO* CurrentWaveSO() const;

    void Inject(engine::DiContainer& container) override;
    // `firstWave` is the index of the wave the battle begins with: a later floor's first wave skips the ones
    // below it.
    // The first offers come at `firstOfferLevel` and come back `firstOfferRefills` times as they are bought.
    void Init(const LevelSO* level, int firstWave = 0, int firstOfferLevel = 1, int firstOfferRefills = 0);
    void UpdateUI();

    // Kills the last enemy still waiting to be released, if there is one.
    void RemoveEnemy();
    void ShowFloorMessage(int floor, const std::string& floorName);

    // Releasing: how many enemies one step lets in with `employees` and `enemies` active on the lane.
    static int ReleaseCount(int employees, int enemies);
    int WaitingCount() const { return static_cast<int>(_enemies.size()); }
    int AliveCount() const { return static_cast<int>(_enemiesAll.size()); }
    float SpawnDelay() const { return _spawnDelay; }

protected:
    void OnDestroy() override;

    const LevelSO* _level = nullptr;
    int _currentWave = 0;
    // This wave's enemies spawned but not yet released, in spawn order.
    std::vector<engine::Ref<UnitBase>> _enemies;
    // This wave's enemies that have not died yet, released or not.
    std::vector<engine::Ref<UnitBase>> _enemiesAll;
    float _spawnDelay = kStartSpawnDelay;
    engine::RoutineHandle _spawnCoroutine = 0;

private:
    struct DieListener {
        engine::Ref<UnitBase> unit;
        engine::ListenerId id = 0;
    };

    void OnStartWave();
    void OnCompleteWave(bool lastWave, int wavesCount);
    void OnCompleteLevel(int wavesCount);
    void OnDieEnemy(UnitBase& unit);
    void SpawnWaveEnemies(const LevelWaveSO& wave);
    UnitBase* SpawnEnemy(const UnitSO& enemySO);
    engine::Routine SpawnEnemies();
    engine::Routine ShowWaveComplete();
    void ReleaseStep();
    void ActivateUnit(std::vector<engine::Ref<UnitBase>>& units);
    void ShowEnemyCount(int count);
    void StopBossMusic();
    void ForgetDieListener(UnitBase& unit);

    GameManager* _gameManager = nullptr;
    SpawnManager* _spawnManager = nullptr;
    GearsChoise* _gearChoise = nullptr;
    LevelManager* _levelManager = nullptr;
    SoundDirector* _sounds = nullptr;
    std::vector<DieListener> _dieListeners;
    engine::Event<>::Subscription _startWave;
    engine::Event<bool, int>::Subscription _completeWave;
    engine::Event<int>::Subscription _completeLevel;
};

}  // namespace game
