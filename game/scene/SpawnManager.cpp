/*
 * Creates an item from its definition in a fixed order: instantiate, find the GameItemBase, Init,
 * then announce it. Both failure paths leave a message and return null, so callers have to check
 * the result.
 */
#include "game/scene/SpawnManager.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "game/scene/GameItemBase.h"

namespace game {

void SpawnManager::Inject(engine::DiContainer& container) { _diContainer = container.TryResolve<engine::DiContainer>(); }

GameItemBase* SpawnManager::SpawnItem(const GameItemSO& gameItemSO, engine::Vec3 position) {
    // Content is checked at load, but a missing template must not bring the battle down.
    if (!_diContainer || !gameItemSO.ItemPrefab) {
        engine().Message("cannot spawn \"" + gameItemSO.Id + "\": it has no object template");
        return nullptr;
    }
    engine::GameObject& obj = _diContainer->Instantiate(*gameItemSO.ItemPrefab, position);
    auto* item = obj.GetComponent<GameItemBase>();
    if (!item) {
        engine().Message("cannot spawn \"" + gameItemSO.Id + "\": its template carries no game item");
        // Removes the object already made, so a failed spawn leaves nothing behind.
        scene().Destroy(obj);
        return nullptr;
    }
    item->Init();
    // Listeners run before the caller receives the item.
    OnSpawnItemEvent.Invoke(*item);
    return item;
}

}  // namespace game
