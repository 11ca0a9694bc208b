#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/scene/IEntryPointable.h"

namespace game {

class GameItemBase;
struct GameItemSO;

// Makes game items from their definitions through the scene's container.
class SpawnManager : public engine::Component, public IEntryPointable {
public:
    // A wave gone wrong (content, a bug) must not pile units up until the machine gives out: past this many
    // live units on one side no more are released. A content setting.
    static constexpr int kDefaultMaxUnitsPerSide = 60;
    int _MaxUnitsPerSide = kDefaultMaxUnitsPerSide;

    void Inject(engine::DiContainer& container) override;
    // Raised for every item made, once it is initialised.
    engine::Event<GameItemBase&> OnSpawnItemEvent;

    void Init() override {}
    // Instantiates the definition's template at `position` (no rotation, no parent), initialises its item
    // and returns it; nullptr when the definition has no template or the template carries no item.
    GameItemBase* SpawnItem(const GameItemSO& gameItemSO, engine::Vec3 position);

private:
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace game
