#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// The replace control of the squad slot with the same number; shown once that slot is open. Until then
// the slot's empty place shows instead, saying how it is filled.
class UnitReplaceButton : public engine::Component {
public:
    std::int32_t _PlaceID = 1;
    engine::GameObject* _EmptyPlace = nullptr;

    std::int32_t PlaceID() const { return _PlaceID; }
    void Init(bool enabled);
};

}  // namespace game
