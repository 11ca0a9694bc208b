#pragma once
// The object templates of the gear field: driven gears of each kind, and what else the field instantiates.
// Their looks come from content/templates/gears.json; the builders below also serve tests, which make gears
// with the same parts but no art.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

namespace game {

class GameContent;
class SlaveGearSpawn;
class SlaveGearTrans;
class MoneyUI;
struct GearTransmitterSO;

// One sprite of a gear. Roles: "rotor" (turns, the teeth), "grade" (tinted by level), "icon" (the employee's
// icon with its fill), or empty for plain decoration. A part that turns sits on the rotor.
struct GearPart {
    std::string role;
    engine::SpritePtr sprite;
    engine::Vec2 size{0.7f, 0.7f};
    engine::Color color = engine::Color::White();
    int order = 0;
    bool turns = false;
};

// One world label of a gear. Roles: "energy" (the gain per tick) and "level" (the level mark).
struct GearLabel {
    std::string role;
    engine::Vec2 position{};
    float fontSize = 0.2f;
    engine::Color color = engine::Color::White();
    // A dark strip behind the text, so it reads over the gear's art; zero size: none.
    engine::Vec2 backing{};
};

struct GearLook {
    // On the gear's own object, so meshing, placing and the main gear's teeth all find the gear from it.
    float colliderRadius = 0.32f;
    std::vector<GearPart> parts;
    std::vector<GearLabel> labels;
    // Not authored per gear: the shade over an idle gear and the pip of a spawn gear's energy ring.
    engine::SpritePtr idleShade;
    engine::SpritePtr energyPip;
};

inline constexpr const char* kSpawnGearTemplate = "Spawn Gear";
inline constexpr const char* kTransGearTemplate = "Transmitter Gear";
inline constexpr const char* kDonutIconTemplate = "Donut Icon";

// The collider, rotor, art and labels of `look`, for a gear component already on `root`.
void AddGearParts(engine::GameObject& root, SlaveGearSpawn& gear, const GearLook& look);
void AddGearParts(engine::GameObject& root, SlaveGearTrans& gear, const GearLook& look);

SlaveGearSpawn& BuildSpawnGear(engine::GameObject& root, const GearLook& look);
// itemSO is the transmitter's own definition: it fixes the price.
SlaveGearTrans& BuildTransGear(engine::GameObject& root, const GearLook& look, const GearTransmitterSO* itemSO);
// The flying donut of the in-game canvas; size in logical pixels.
MoneyUI& BuildDonutIcon(engine::GameObject& root, engine::SpritePtr sprite, engine::Vec2 size);

// Builders keep a reference to `content`, which outlives every scene. Throws engine::ContentError for a fault
// in content/templates/gears.json.
void RegisterGearTemplates(GameContent& content);

}  // namespace game
