#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Gear;

// A slot that holds at most one gear.
class GearPlace : public engine::Component {
public:
    int _SortingLayer = 2;  // "Field"

    Gear* PlacedGear() const;
    virtual void AddGear(Gear* gear);
    virtual void RemoveGear(Gear* gear);

protected:
    engine::Ref<Gear> _placedGear;
};

}  // namespace game
