#pragma once
// Registers every object template of the game, before the definition records that name them are read.
namespace game {

class GameContent;

void RegisterGameTemplates(GameContent& content);

}  // namespace game
