#pragma once
// The object templates of the gear field: driven gears of each kind, and what else the field instantiates.
namespace game {

class GameContent;

// Builders keep a reference to `content`, which outlives every scene.
void RegisterGearTemplates(GameContent& content);

}  // namespace game
