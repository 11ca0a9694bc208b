/*
 * Reads content/templates/gears.json once and registers builders that later put driven gears and
 * the flying donut together on an empty object. Each builder captures its look by value, so
 * building an object reads no JSON. A gear component goes on the root first. BuildParts then hangs
 * the collider, rotor, sprites and labels around it and hands back the pieces that only one kind
 * uses, and the AddGearParts overloads store those in the gear's own fields. A fault in the file's
 * structure stops the registration, while an unknown sprite name is only reported.
 */
#include "game/gears/GearTemplates.h"

#include <memory>

#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameContent.h"
#include "game/economy/MoneyUI.h"
#include "game/gears/EnergyRing.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/scene/GearTransmitterSO.h"

namespace game {

using engine::GameObject;
using engine::JsonReader;
using engine::Vec2;

namespace {

constexpr const char* kFile = "templates/gears.json";
constexpr const char* kIdleShadeSprite = "gear_idle_shade";
constexpr const char* kEnergyPipSprite = "energy_pip";
constexpr float kIconStartFill = 0.9f;  // a new spawn gear is shown nearly full until its first fill
constexpr engine::Color kLabelBacking{0.08f, 0.09f, 0.14f, 0.72f};
constexpr engine::Color kIdleShade{1, 1, 1, 0.55f};  // the shade's own art is dark
constexpr int kIdleShadeOrder = 15;                  // over the art and the energy ring, under the labels

// What the kinds take from the parts every driven gear shares.
struct BuiltParts {
    // Each pointer stays null when the look has no part or label of that role, and is then stored
    // in the gear as null. With two of one role, the later one wins.
    engine::SpriteRenderer* grade = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    engine::WorldText* energy = nullptr;
    engine::WorldText* level = nullptr;
};

// Needs the gear component to be on `root` already, because the rotor, the shade and the grade
// sprite are written straight into it. The collider sits on the root and not on the rotor, so it
// stays with the object the gear is found from.
BuiltParts BuildParts(GameObject& root, SlaveGear& gear, const GearLook& look) {
    root.AddComponent<engine::CircleCollider2D>().radius = look.colliderRadius;
    // Made before the loop because turning parts become its children. It exists even when no part
    // has the "rotor" role, so _Rotor is set for every look.
    GameObject& rotor = root.CreateChild("Rotor");
    gear._Rotor = &rotor.transform();
    BuiltParts built;
    for (const GearPart& part : look.parts) {
        // A "rotor" part draws on the rotor object itself, whatever its `turns` says. Other parts
        // get a child of their own: with no role and `turns` true, that is an "Art" object under
        // the rotor, and with `turns` false it hangs on the root and keeps still while the teeth
        // go round.
        GameObject& obj = part.role == "rotor"
                              ? rotor
                              : (part.turns ? rotor : root).CreateChild(part.role.empty() ? "Art" : part.role);
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = part.sprite;
        sr.sizeOverride = part.size;
        sr.color = part.color;
        sr.sortingOrder = part.order;
        if (part.role == "grade") built.grade = &sr;
        if (part.role == "icon") {
            sr.SetFloat(SlaveGearSpawn::kFillProperty, kIconStartFill);
            built.icon = &sr;
        }
    }
    for (const GearLabel& label : look.labels) {
        GameObject& obj = root.CreateChild(label.role.empty() ? "Label" : label.role);
        // Labels hang on the root, never on the rotor, so the text stays upright while the gear
        // turns.
        obj.transform().SetLocalPosition({label.position.x, label.position.y, 0});
        auto& text = obj.AddComponent<engine::WorldText>();
        text.fontSize = label.fontSize;
        text.color = label.color;
        text.sortingOrder = 20;
        if (label.role == "energy") built.energy = &text;
        if (label.role == "level") built.level = &text;
        // Both sides must be positive: a backing of 0.4 by 0 makes no strip. The strip shares the
        // label's object, so it moves and hides with the text. Its order is 20 - 1 = 19, under the
        // text but still over the idle shade at 15.
        if (label.backing.x > 0 && label.backing.y > 0) {
            auto& strip = obj.AddComponent<engine::SpriteRenderer>();
            strip.sprite = std::make_shared<const engine::Sprite>(engine::Sprite{"label_backing", "", label.backing});
            strip.color = kLabelBacking;
            strip.sortingOrder = text.sortingOrder - 1;
        }
    }
    // Without a shade sprite _IdleShade is left as it was, so code that switches the shade has to
    // allow for a gear that has none.
    if (look.idleShade) {
        GameObject& shade = root.CreateChild("IdleShade");
        auto& sr = shade.AddComponent<engine::SpriteRenderer>();
        sr.sprite = look.idleShade;
        sr.color = kIdleShade;
        sr.sortingOrder = kIdleShadeOrder;
        // The gear starts without its shade; the object is made once here and only switched on and
        // off through _IdleShade.
        shade.SetActive(false);
        gear._IdleShade = &shade;
    }
    gear._SpriteColorGrade = built.grade;
    return built;
}

engine::Color ReadColor(const JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 3 && items.size() != 4) r.Fail("expected [r, g, b] or [r, g, b, a]");
    // Alpha is optional: [1, 0.5, 0] becomes {1, 0.5, 0, 1}, fully opaque.
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1};
}

Vec2 ReadVec2(const JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 2) r.Fail("expected two numbers");
    return {items[0].AsFloat(), items[1].AsFloat()};
}

// An empty role passes as plain decoration. Any other must match one of `known` exactly, because
// BuildParts compares the same strings and would otherwise build a misspelt part without wiring it
// to the gear.
void CheckRole(const JsonReader& r, const std::string& role, std::initializer_list<const char*> known) {
    if (role.empty()) return;
    for (const char* k : known)
        if (role == k) return;
    r.Field("role").Fail("unknown role \"" + role + "\"");
}

// A part without a "sprite" field gets null silently. A name that is not found is reported and
// also gives null, so the part keeps its place, size and role but has no art.
engine::SpritePtr ReadSprite(const GameContent& content, const JsonReader& r) {
    auto field = r.OptionalField("sprite");
    if (!field) return nullptr;
    engine::SpritePtr sprite = content.sprites().Find(field->AsString());
    if (!sprite) field->Report("unknown sprite \"" + field->AsString() + "\"");
    return sprite;
}

GearLook ReadLook(const GameContent& content, const JsonReader& r) {
    GearLook look;
    look.colliderRadius = r.Float("collider", look.colliderRadius);
    // Only a written value can fail here, since the default of 0.32 is positive; the "collider"
    // field named in the message therefore exists.
    if (look.colliderRadius <= 0) r.Field("collider").Fail("must be positive");
    for (const JsonReader& p : r.ArrayField("parts")) {
        p.AllowOnly({"role", "sprite", "size", "color", "order", "turns"});
        GearPart part;
        part.role = p.String("role", "");
        CheckRole(p, part.role, {"rotor", "grade", "icon"});
        part.sprite = ReadSprite(content, p);
        if (auto size = p.OptionalField("size")) part.size = ReadVec2(*size);
        if (auto color = p.OptionalField("color")) part.color = ReadColor(*color);
        part.order = p.Int("order", 0);
        part.turns = p.Bool("turns", false);
        look.parts.push_back(part);
    }
    // Labels may be left out altogether, while "parts" has to be present.
    for (const JsonReader& l : r.OptionalArrayField("labels")) {
        l.AllowOnly({"role", "position", "fontSize", "color", "backing"});
        GearLabel label;
        label.role = l.String("role");
        CheckRole(l, label.role, {"energy", "level"});
        if (auto at = l.OptionalField("position")) label.position = ReadVec2(*at);
        label.fontSize = l.Float("fontSize", label.fontSize);
        if (auto color = l.OptionalField("color")) label.color = ReadColor(*color);
        if (auto backing = l.OptionalField("backing")) label.backing = ReadVec2(*backing);
        look.labels.push_back(label);
    }
    return look;
}

}  // namespace

// Icon and both labels are particular to the spawn gear; the grade sprite was already stored by
// BuildParts.
void AddGearParts(GameObject& root, SlaveGearSpawn& gear, const GearLook& look) {
    BuiltParts built = BuildParts(root, gear, look);
    gear._SpriteIcon = built.icon;
    gear._TextEnergy = built.energy;
    gear._TextLevel = built.level;
}

void AddGearParts(GameObject& root, SlaveGearTrans& gear, const GearLook& look) {
    // A transmitter keeps only the level label. An "energy" label in its look would still be
    // drawn, but the gear would hold no pointer to it.
    gear._TextLevel = BuildParts(root, gear, look).level;
}

SlaveGearSpawn& BuildSpawnGear(GameObject& root, const GearLook& look) {
    auto& gear = root.AddComponent<SlaveGearSpawn>();
    AddGearParts(root, gear, look);
    // The ring is an extra of spawn gears alone, and is skipped when the look carries no pip, as
    // with looks made without art.
    if (look.energyPip) EnergyRing::Build(root, gear, look.energyPip);
    return gear;
}

SlaveGearTrans& BuildTransGear(GameObject& root, const GearLook& look, const GearTransmitterSO* itemSO) {
    auto& gear = root.AddComponent<SlaveGearTrans>();
    gear.ItemSO = itemSO;
    AddGearParts(root, gear, look);
    return gear;
}

MoneyUI& BuildDonutIcon(GameObject& root, engine::SpritePtr sprite, Vec2 size) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.anchor = {0, 0};
    rect.size = size;
    auto& image = root.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;  // flying icons never take a press meant for the buttons under them
    return root.AddComponent<MoneyUI>();
}

void RegisterGearTemplates(GameContent& content) {
    std::string display = content.FileName(kFile);
    nlohmann::json doc = JsonReader::LoadFile(content.dir() / kFile, display);
    JsonReader root(doc, display);
    // Another kind of object needs its key added here as well as its own registration below.
    root.AllowOnly({"spawn_gear", "transmitter_gear", "donut_icon"});

    // One shade sprite serves both kinds of gear. If it is not found, the pointer is null and
    // gears are built without a shade.
    engine::SpritePtr idleShade = content.sprites().Find(kIdleShadeSprite);
    GearLook spawn = ReadLook(content, root.Field("spawn_gear"));
    spawn.idleShade = idleShade;
    spawn.energyPip = content.sprites().Find(kEnergyPipSprite);
    content.templates().Register(kSpawnGearTemplate, [spawn](GameObject& obj) { BuildSpawnGear(obj, spawn); });

    JsonReader transReader = root.Field("transmitter_gear");
    GearLook trans = ReadLook(content, transReader);
    trans.idleShade = idleShade;
    // Definitions load after the templates, so the transmitter finds its own definition when it is built.
    std::string itemSO = transReader.String("ItemSO");
    // A pointer is captured so that the lambda looks in the live content at build time; a lookup
    // made here would come before the definitions are loaded.
    const GameContent* source = &content;
    content.templates().Register(kTransGearTemplate, [trans, itemSO, source](GameObject& obj) {
        const auto* def = source->defs().Find<GearTransmitterSO>(itemSO);
        // A missing definition does not stop the build: the message names it and the gear is made
        // with a null ItemSO.
        if (!def) obj.scene().engine().Message("the transmitter gear's definition \"" + itemSO + "\" is missing");
        BuildTransGear(obj, trans, def);
    });

    JsonReader donut = root.Field("donut_icon");
    engine::SpritePtr donutSprite = ReadSprite(content, donut);
    // The size is required here, unlike a gear part's, which falls back to 0.7 by 0.7.
    Vec2 donutSize = ReadVec2(donut.Field("size"));
    content.templates().Register(
        kDonutIconTemplate, [donutSprite, donutSize](GameObject& obj) { BuildDonutIcon(obj, donutSprite, donutSize); });
}

}  // namespace game
