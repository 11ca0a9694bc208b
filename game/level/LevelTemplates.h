#pragma once
// The object templates of the level: each floor's background strip, built from
// content/templates/backgrounds.json.
namespace game {

class GameContent;

// Throws engine::ContentError naming the file and field of a fault in the template values.
void RegisterLevelTemplates(GameContent& content);

}  // namespace game
