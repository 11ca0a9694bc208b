/*
 * Assembles a main gear on a given object: the component, a rotor and a ring of tooth triggers.
 * The teeth are children of the rotor, so they sweep round as it turns, and MainGear::Init, which
 * the caller still has to run, subscribes to them.
 */
#include "game/gears/MainGearMechanism.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/gears/MainGear.h"
#include "game/gears/TeethTigger.h"

namespace game {

MainGear& BuildMainGearMechanism(engine::GameObject& root, const MainGearLayout& layout) {
    auto& gear = root.AddComponent<MainGear>();
    gear._Rpm = layout.rpm;
    gear._Teeth = layout.teeth;
    engine::GameObject& rotor = root.CreateChild("Rotor");
    gear._Rotor = &rotor.transform();
    for (int i = 0; i < layout.teeth; ++i) {
        // Radians, a full turn shared out evenly: with 8 teeth, tooth 2 sits at about 1.571,
        // straight above the centre.
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(layout.teeth);
        engine::GameObject& tooth = rotor.CreateChild("Tooth " + std::to_string(i));
        tooth.transform().SetLocalPosition(
            {layout.toothRadius * std::cos(angle), layout.toothRadius * std::sin(angle), 0});
        auto& trigger = tooth.AddComponent<engine::CircleCollider2D>();
        trigger.radius = layout.toothSize;
        trigger.isTrigger = true;
        tooth.AddComponent<TeethTigger>();
    }
    return gear;
}

}  // namespace game
