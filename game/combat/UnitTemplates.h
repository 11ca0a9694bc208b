#pragma once
// The object templates of the lane: employees, enemies, their weapons' projectiles, the floating damage
// number and the named effects, built from content/templates/units.json.
#include <vector>

#include "game/combat/Vfx.h"

namespace game {

class GameContent;

// Builders keep a reference to `content`, which outlives every scene. Throws engine::ContentError naming
// the file and field of a fault in the template values.
void RegisterUnitTemplates(GameContent& content);

// The named effects authored with the templates, for the scene's VFXManager.
std::vector<Vfx> AuthoredVfxList(const GameContent& content);

}  // namespace game
