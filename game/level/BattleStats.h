#pragma once
// What one battle did, for its results: enemies beaten (those that got through do not count), employees
// sent down the lane, and the donuts the beaten enemies paid.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class GameItemBase;
class SpawnManager;
class UnitBase;

class BattleStats : public engine::Component {
public:
    int Kills() const { return _kills; }
    int EmployeesSent() const { return _employeesSent; }
    int DonutsEarned() const { return _donutsEarned; }

    void Inject(engine::DiContainer& container) override;
    void OnSpawned(GameItemBase& item);
    void OnEnemyDied(const UnitBase& enemy);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SpawnManager* _spawnManager = nullptr;
    engine::Event<GameItemBase&>::Subscription _spawned;
    int _kills = 0;
    int _employeesSent = 0;
    int _donutsEarned = 0;
};

}  // namespace game
