#pragma once
// One employee's figure in a squad slot, drawn from the battle's unit art. Figures lower on the screen
// draw over those higher up.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct UnitSO;

class UnitLobby : public engine::Component {
public:
    const game::UnitSO* UnitSO = nullptr;

    void Init();
    // The drawing order the figure's sprites get for a height on the screen.
    std::int32_t SortingOrderAt(float worldY) const;

protected:
    void LateUpdate() override { SetSortLayer(); }
    virtual void SetSortLayer();

private:
    std::int32_t _sortingBase = 0;
    std::int32_t _offset = 0;
    float _precision = 100;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    std::vector<engine::Canvas*> _canvases;
};

}  // namespace game
