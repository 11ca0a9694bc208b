#pragma once
// The object templates of the lane: employees, enemies, their weapons' projectiles and effects.
namespace game {

class GameContent;

// Builders keep a reference to `content`, which outlives every scene.
void RegisterUnitTemplates(GameContent& content);

}  // namespace game
