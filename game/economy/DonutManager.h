#pragma once
#include "engine/core/Component.h"
#include "game/scene/IEntryPointable.h"

namespace game {

// Holds the battle's own money, the donuts.
class DonutManager : public engine::Component, public IEntryPointable {
public:
    void Init() override {}
};

}  // namespace game
