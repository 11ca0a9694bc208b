/*
 * Collects the places of the field, seats the main gear on the one the level names, and turns the
 * levels of placed transmitters into an energy bonus. Init fills the list that the bonus is summed
 * over, so it has to come first.
 */
#include "game/gears/GearsFieldManager.h"

#include <cstdio>

#include "engine/loop/Engine.h"
#include "engine/render/WorldText.h"
#include "game/gears/GearPlace.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearTrans.h"

namespace game {

void GearsFieldManager::Init(int placeMainGearID) {
    // The level's ID is an index into this list, so reordering the places under this object moves
    // the main gear.
    GearPlaces = gameObject().GetComponentsInChildren<GearPlace>(true);
    if (placeMainGearID < 0 || placeMainGearID >= static_cast<int>(GearPlaces.size())) {
        engine().Message("the level puts its main gear on place " + std::to_string(placeMainGearID) +
                         ", but the field has " + std::to_string(GearPlaces.size()) + " places");
        return;
    }
    GearPlace* place = GearPlaces[static_cast<std::size_t>(placeMainGearID)];
    if (!_MainGear) return;
    place->AddGear(_MainGear);
    _MainGear->transform().SetPosition(place->transform().position());
    _MainGear->Init();
}

float GearsFieldManager::GetCoeficientTransGears() {
    int sum = 0;
    for (GearPlace* place : GearPlaces) {
        auto* transmitter = place ? dynamic_cast<SlaveGearTrans*>(place->PlacedGear()) : nullptr;
        // Transmitters of levels 1, 4 and 6 add up to 10: the result is 0.05 and the label reads
        // x1.05.
        if (transmitter && transmitter->Level() >= 2) sum += transmitter->Level();
    }
    float bonus = static_cast<float>(sum) / 200.0f;
    if (_TextCoeficient) {
        char text[32];
        std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(1 + bonus));
        _TextCoeficient->text = text;
    }
    return bonus;
}

}  // namespace game
