#include "game/gears/GearsFieldManager.h"

#include "engine/core/Engine.h"
#include "game/gears/GearPlace.h"
#include "game/gears/MainGear.h"

namespace game {

void GearsFieldManager::Init(int placeMainGearID) {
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

}  // namespace game
