/*
 * Tallies a battle from events: OnSpawned counts the player's units at once and hooks the death of
 * enemies, and OnEnemyDied adds the kill and its pay. Inject has to run before Awake, which
 * subscribes only when a spawn manager was found.
 */
#include "game/level/BattleStats.h"

#include "engine/core/DiContainer.h"
#include "engine/core/Ref.h"
#include "game/combat/UnitBase.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/SpawnManager.h"

namespace game {

void BattleStats::Inject(engine::DiContainer& c) { _spawnManager = c.TryResolve<SpawnManager>(); }

void BattleStats::Awake() {
    if (_spawnManager)
        _spawned = _spawnManager->OnSpawnItemEvent.Subscribe([this](GameItemBase& item) { OnSpawned(item); });
}

void BattleStats::OnDestroy() { _spawned.Reset(); }

void BattleStats::OnSpawned(GameItemBase& item) {
    auto* unit = dynamic_cast<UnitBase*>(&item);
    if (!unit) return;
    if (!unit->IsEnemy()) {
        ++_employeesSent;
        return;
    }
    // The enemy outlives nothing of ours, but a weak reference keeps a late death from reaching a gone counter.
    engine::Ref<BattleStats> self(this);
    unit->OnDieEvent.Add([self](UnitBase& dead) {
        if (BattleStats* stats = self.Get()) stats->OnEnemyDied(dead);
    });
}

void BattleStats::OnEnemyDied(const UnitBase& enemy) {
    if (enemy.ReachedPlayerSide()) return;
    ++_kills;
    // Only an enemy described by an EnemyUnitSO pays; one with another definition, or none, still
    // counts as a kill.
    if (const auto* def = dynamic_cast<const EnemyUnitSO*>(enemy.unitSO())) _donutsEarned += def->KillCost;
}

}  // namespace game
