#pragma once
#include "engine/core/Component.h"
#include "game/scene/IEntryPointable.h"

namespace game {

// Keeps the player's hearts.
class PlayerManager : public engine::Component, public IEntryPointable {
public:
    void Init() override {}
};

}  // namespace game
