#pragma once
#include "engine/core/Component.h"

namespace game {

// The offer bar with its three offer places.
class GearsChoise : public engine::Component {
public:
    // Added to every gear's price; grows after each completed wave.
    int GearCostAdd = 0;
};

}  // namespace game
