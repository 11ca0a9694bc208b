/*
 * Runs the three registrations in turn, gears, then units, then levels, each inside its own
 * Attempt call and all given the same content object.
 */
#include "game/scene/GameTemplates.h"

#include "engine/content/ContentProblems.h"
#include "game/combat/UnitTemplates.h"
#include "game/gears/GearTemplates.h"
#include "game/level/LevelTemplates.h"

namespace game {

void RegisterGameTemplates(GameContent& content) {
    using engine::ContentProblems;
    ContentProblems::Attempt([&] { RegisterGearTemplates(content); });
    ContentProblems::Attempt([&] { RegisterUnitTemplates(content); });
    ContentProblems::Attempt([&] { RegisterLevelTemplates(content); });
}

}  // namespace game
