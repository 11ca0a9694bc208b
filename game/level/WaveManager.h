#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/HealthController.h"
#include "game/combat/UnitBase.h"

namespace game {

struct LevelSO;

// Turns the level's wave definitions into enemies and counts the waves.
class WaveManager : public engine::Component {
public:
    static constexpr float kRemoveEnemyDamage = 1000000;

    // Waves completed so far: also the index of the wave being fought or prepared.
    int CurrentWave() const { return _currentWave; }
    void Init(const LevelSO* level) { _level = level; }

    // Kills the last enemy still waiting to be released, if there is one.
    void RemoveEnemy() {
        while (!_enemies.empty()) {
            UnitBase* unit = _enemies.back().Get();
            _enemies.pop_back();
            if (!unit) continue;
            if (auto* health = unit->GetComponent<HealthController>()) health->AddDamage(kRemoveEnemyDamage, 1, false);
            return;
        }
    }

protected:
    const LevelSO* _level = nullptr;
    int _currentWave = 0;
    // This wave's enemies spawned but not yet released, in spawn order.
    std::vector<engine::Ref<UnitBase>> _enemies;
};

}  // namespace game
