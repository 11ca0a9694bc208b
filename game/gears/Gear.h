#pragma once
#include "game/scene/GameItemBase.h"

namespace game {

// Base of every gear. The gear's own transform never rotates; all turning is applied to the rotor.
class Gear : public GameItemBase {
public:
    engine::Transform* _Rotor = nullptr;
    int _Teeth = 8;

    void Init() override;
    // Puts every sprite and world text of the gear (hidden ones included) on a sorting layer.
    void SetSortingLayer(int sortingLayer);

protected:
    bool _clockwise = false;  // direction of the last tooth step (driven gears)
};

}  // namespace game
