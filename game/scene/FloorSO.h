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
    // Donuts on top of the usual start for a battle begun on this floor: its enemies meet an empty field.
    int StartDonutsBonus = 0;
    // The level of the spawn gears first offered in a battle begun on this floor.
    int StartGearLevel = 1;
    // How many times those first offers come back as they are bought, before the first wave.
    int StartOfferRefills = 0;
};

}  // namespace game
