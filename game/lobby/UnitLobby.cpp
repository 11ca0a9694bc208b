/*
 * Gathers a figure's sprites and canvases in Init, then on every late update gives all those
 * sprites one drawing order taken from the figure's height. Until Init has run there are no
 * sprites to order.
 */
#include "game/lobby/UnitLobby.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/economy/BalanceManager.h"

namespace game {

void UnitLobby::Init() {
    _spriteRenderers.clear();
    for (engine::SpriteRenderer* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        _spriteRenderers.emplace_back(sr);
    // Figures in the lobby show no bars or labels.
    _canvases = gameObject().GetComponentsInChildren<engine::Canvas>();
    for (engine::Canvas* canvas : _canvases) canvas->gameObject().SetActive(false);
}

std::int32_t UnitLobby::SortingOrderAt(float worldY) const {
    // With the default fields, height 1.5 gives -150 and height -2 gives 200, so the lower figure
    // gets the higher order.
    std::int32_t n = BalanceManager::Round(worldY * _precision);
    return _sortingBase - n + _offset;
}

void UnitLobby::SetSortLayer() {
    std::int32_t order = SortingOrderAt(transform().position().y);
    for (const auto& ref : _spriteRenderers)
        if (engine::SpriteRenderer* sr = ref.Get()) sr->sortingOrder = order;
}

}  // namespace game
