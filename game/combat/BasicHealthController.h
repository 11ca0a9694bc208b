#pragma once
#include "game/combat/HealthController.h"

namespace game {

// The employees' health: blows as they come.
class BasicHealthController : public HealthController {};

}  // namespace game
