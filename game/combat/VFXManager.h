#pragma once
#include "engine/core/Component.h"

namespace game {

// Spawns named particle effects.
class VFXManager : public engine::Component {};

}  // namespace game
