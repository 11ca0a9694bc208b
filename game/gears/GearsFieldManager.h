#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class WorldText;
}

namespace game {

class MainGear;
class GearPlace;

// Owns the gear field: collects its places and puts the main gear on the level's place.
class GearsFieldManager : public engine::Component {
public:
    MainGear* _MainGear = nullptr;
    engine::WorldText* _TextCoeficient = nullptr;
    std::vector<GearPlace*> GearPlaces;
    engine::Event<> UpdateEnergyEvent;

    void Init(int placeMainGearID);
    // Sum of the levels of the transmitters of level 2 or more on the field, over 200; also shows it as a
    // multiplier.
    float GetCoeficientTransGears();

protected:
    void OnDestroy() override { UpdateEnergyEvent.Clear(); }
};

}  // namespace game
