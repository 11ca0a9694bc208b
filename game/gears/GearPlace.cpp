/*
 * A slot refuses a second gear until the first is removed, and RemoveGear ignores a gear it does
 * not hold.
 */
#include "game/gears/GearPlace.h"

#include "game/gears/Gear.h"

namespace game {

Gear* GearPlace::PlacedGear() const { return _placedGear.Get(); }

void GearPlace::AddGear(Gear* gear) {
    if (PlacedGear() || !gear) return;
    _placedGear = gear;
    gear->SetSortingLayer(_SortingLayer);
}

void GearPlace::RemoveGear(Gear* gear) {
    if (gear && PlacedGear() == gear) _placedGear.Reset();
}

}  // namespace game
