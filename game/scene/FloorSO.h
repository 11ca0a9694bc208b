#pragma once
#include <string>

#include "engine/core/ObjectTemplate.h"

namespace game {

// One floor of the office building.
struct FloorSO {
    std::string Id;
    int FloorID = 0;
    std::string FloorName;
    engine::TemplatePtr BackgroundPrefab;  // carries a Background component
};

}  // namespace game
