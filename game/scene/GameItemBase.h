#pragma once
// Base of every game item (gears, units, weapons, the player side): ties the item to the battle events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/scene/GameItemSO.h"

namespace game {

class GameManager;

class GameItemBase : public engine::Component {
public:
    const GameItemSO* ItemSO = nullptr;  // authored on the item's template

    void Inject(engine::DiContainer& container) override;
    // Every override calls this base, so every initialised item listens to the battle events.
    virtual void Init();

protected:
    virtual void OnStartWave() {}
    virtual void OnCompleteWave(bool /*lastWave*/, int /*wavesCount*/) {}
    virtual void OnStartLevel() {}
    // Once the level is complete, an item hears no more battle events.
    virtual void OnCompleteLevel(int /*wavesCount*/) { RemoveListeners(); }
    void RemoveListeners();
    void OnDestroy() override { RemoveListeners(); }

    engine::Transform* _transform = nullptr;
    GameManager* _gameManager = nullptr;

private:
    engine::Event<int>::Subscription _completeLevel;
    engine::Event<bool, int>::Subscription _completeWave;
    engine::Event<>::Subscription _startLevel;
    engine::Event<>::Subscription _startWave;
};

}  // namespace game
