#pragma once
#include "engine/core/Component.h"

namespace game {

// The offer bar with its three offer places.
class GearsChoise : public engine::Component {};

}  // namespace game
