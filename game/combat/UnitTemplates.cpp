/*
 * Reads the unit template file into one catalogue and registers, under each template name, the
 * recipe for building that object. The Read functions turn JSON into plain look and entry structs;
 * the Build functions later turn those structs into objects, components and the pointers between
 * them. The unit, weapon and damage number builders share the catalogue through a shared pointer,
 * so it lives as long as any of them does. Malformed values stop the read, while an unknown sprite
 * or definition id is only reported and leaves a null pointer behind. The effect list looks its
 * templates up by name, so registration has to come first.
 */
#include "game/combat/UnitTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/content/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleEffectTemplate.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HealthBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameContent.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/BasicHealthController.h"
#include "game/combat/HealthEnemy.h"
#include "game/combat/HealthUI.h"
#include "game/combat/InfoDamage.h"
#include "game/combat/LevelStars.h"
#include "game/combat/UnitAnimations.h"
#include "game/combat/UnitMelee.h"
#include "game/combat/UnitRange.h"
#include "game/combat/WeaponBullet.h"
#include "game/combat/WeaponPierce.h"
#include "game/combat/WeaponThrowable.h"
#include "game/combat/WeaponThrowableMulti.h"

namespace game {

using engine::GameObject;
using engine::JsonReader;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kFile = "templates/units.json";

// The size serves the canvas and all three layers alike. The offset is meant for a unit of scale
// 1: BuildUnit multiplies it by the unit's scale but leaves the size as it is.
struct BarLook {
    Vec2 size{0.5f, 0.07f};
    float offsetY = 0.9f;
    engine::Color back, trail, employee, enemy;
};

struct StarsLook {
    engine::SpritePtr star, bigStar;
    int count = 7;
    float spacing = 0.11f;
    float offsetY = 1.0f;
};

// Shared by every unit, employee or enemy. Where ReadUnitLook passes an initial value back to the
// reader as the fallback, changing it here changes what a file without that field gets.
struct UnitLook {
    float colliderRadius = 0.2f;
    float gravityScale = 1;
    float figureOffsetY = 0.38f;
    Vec2 figureSize{0.6f, 0.8f};
    engine::SpritePtr shadow;
    float shadowOffsetY = 0;
    float leftBoundX = -2.5f, rightBoundX = 2.5f;
    int sortingBase = 0;
    float precision = 100;
    BarLook bar;
    StarsLook stars;
    UnitAnimationTiming timing;
};

// One unit of the file. The weapon id is filled only for a ranged unit and stays empty for melee.
struct UnitEntry {
    std::string templateName, definition, weapon;
    bool ranged = false;
    bool enemy = false;
    float scale = 1;
    UnitFigureSprites sprites;
    // Made once when the entry is read, then handed to the animator of each figure built from this
    // entry.
    engine::AnimatorControllerPtr controller;
};

enum class WeaponKind { Bullet, Pierce, Throwable, ThrowableMulti };

// The additional id is read only for the ThrowableMulti kind, where it names the weapon thrown
// after landing.
struct WeaponEntry {
    std::string templateName, definition, additional;
    WeaponKind kind = WeaponKind::Bullet;
    engine::SpritePtr sprite;
    // Degrees per second; zero means the art does not turn at all.
    float spin = 0;
};

struct InfoLook {
    std::string templateName = "Info Damage";
    float offsetY = 0.75f, fontSize = 0.3f;
    int sortingLayer = 3;
    engine::Color color;
};

// Two separate keys: the name is what goes into the Vfx list, the template name is what the effect
// is registered and found under.
struct EffectEntry {
    std::string name, templateName;
    engine::ParticleSettings particles;
};

// Filled by ReadCatalogue and held as const afterwards. Builders find their entry by its index in
// these vectors, so entries must not be moved or removed once registered.
struct Catalogue {
    UnitLook unit;
    InfoLook info;
    std::vector<UnitEntry> units;
    std::vector<WeaponEntry> weapons;
    std::vector<EffectEntry> effects;
};

// The count is checked before the elements are indexed, so a three-number colour without alpha is
// refused rather than completed.
engine::Color ReadColor(const JsonReader& r) {
    auto v = r.Array();
    if (v.size() != 4) r.Fail("expected four numbers (r, g, b, a)");
    return {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(), v[3].AsFloat()};
}

Vec2 ReadVec2(const JsonReader& r) {
    auto v = r.Array();
    if (v.size() != 2) r.Fail("expected two numbers");
    return {v[0].AsFloat(), v[1].AsFloat()};
}

// An unknown name is reported but does not end the load; the caller receives a null sprite and
// carries on.
engine::SpritePtr Sprite(const GameContent& content, const JsonReader& field) {
    auto sprite = content.sprites().Find(field.AsString());
    if (!sprite) field.Report("unknown sprite \"" + field.AsString() + "\"");
    return sprite;
}

// The art name's variants, falling back to the plain figure where a pose has no drawing of its own.
UnitFigureSprites FigureSprites(const GameContent& content, const JsonReader& art) {
    UnitFigureSprites s;
    s.idle = Sprite(content, art);
    // Looks the pose up directly rather than through Sprite, so a missing variant is not reported.
    // For an art name "cook" the walk pose is "cook_walk", or the idle sprite if there is none.
    // The idle sprite must be set before the first call, since it is the fallback.
    auto pose = [&](const char* suffix) {
        auto found = content.sprites().Find(art.AsString() + suffix);
        return found ? found : s.idle;
    };
    s.walk = pose("_walk");
    s.attack = pose("_attack");
    s.win = pose("_win");
    return s;
}

UnitLook ReadUnitLook(const GameContent& content, const JsonReader& r) {
    UnitLook u;
    u.colliderRadius = r.Float("colliderRadius", u.colliderRadius);
    u.gravityScale = r.Float("gravityScale", u.gravityScale);
    u.figureOffsetY = r.Float("figureOffsetY", u.figureOffsetY);
    if (auto size = r.OptionalField("figureSize")) u.figureSize = ReadVec2(*size);
    auto shadow = r.Field("shadow");
    u.shadow = Sprite(content, shadow.Field("sprite"));
    u.shadowOffsetY = shadow.Float("offsetY", 0);
    u.leftBoundX = r.Float("leftBoundX", u.leftBoundX);
    u.rightBoundX = r.Float("rightBoundX", u.rightBoundX);
    // Equal bounds are refused too, so a unit's lane always has some width.
    if (u.leftBoundX >= u.rightBoundX) r.Field("rightBoundX").Fail("must be right of leftBoundX");
    u.sortingBase = r.Int("sortingBase", u.sortingBase, {-100000, 100000});
    u.precision = r.Float("precision", u.precision, {0, 10000});
    auto bar = r.Field("healthBar");
    u.bar.size = ReadVec2(bar.Field("size"));
    u.bar.offsetY = bar.Float("offsetY");
    u.bar.back = ReadColor(bar.Field("back"));
    u.bar.trail = ReadColor(bar.Field("trail"));
    u.bar.employee = ReadColor(bar.Field("employee"));
    u.bar.enemy = ReadColor(bar.Field("enemy"));
    auto stars = r.Field("stars");
    u.stars.star = Sprite(content, stars.Field("sprite"));
    u.stars.bigStar = Sprite(content, stars.Field("bigSprite"));
    // The count is read twice: first without naming a range, so that a negative number fails with
    // its own message, then with the range 0 to 50.
    if (stars.Int("count", u.stars.count) < 0) stars.Field("count").Fail("must not be negative");
    u.stars.count = stars.Int("count", u.stars.count, {0, 50});
    u.stars.spacing = stars.Float("spacing", u.stars.spacing);
    u.stars.offsetY = stars.Float("offsetY", u.stars.offsetY);
    auto a = r.Field("animation");
    UnitAnimationTiming& t = u.timing;
    t.idleCycle = a.Float("idleCycle", t.idleCycle);
    t.walkCycle = a.Float("walkCycle", t.walkCycle);
    t.walkBob = a.Float("walkBob", t.walkBob);
    t.walkTilt = a.Float("walkTilt", t.walkTilt);
    t.attackLength = a.Float("attackLength", t.attackLength);
    t.attackBlowAt = a.Float("attackBlowAt", t.attackBlowAt);
    // Both ends are allowed: with an attack of 0.5 seconds, a blow at 0 or at 0.5 passes and one
    // at 0.6 fails.
    if (t.attackBlowAt < 0 || t.attackBlowAt > t.attackLength)
        a.Field("attackBlowAt").Fail("the blow must fall within the attack clip");
    t.attackLunge = a.Float("attackLunge", t.attackLunge);
    t.winCycle = a.Float("winCycle", t.winCycle);
    t.winHop = a.Float("winHop", t.winHop);
    // Only the four lengths are checked here; bob, tilt, lunge and hop may be zero or negative.
    for (float cycle : {t.idleCycle, t.walkCycle, t.attackLength, t.winCycle})
        if (cycle <= 0) a.Fail("clip lengths must be positive");
    return u;
}

// Needs the finished unit look, because the animation controller is made here from its timing and
// figure offset. The enemy flag comes from the array the entry stands in, not from a field of its
// own.
UnitEntry ReadUnit(const GameContent& content, const UnitLook& look, const JsonReader& r, bool enemy) {
    UnitEntry e;
    e.enemy = enemy;
    e.templateName = r.String("template");
    e.definition = r.String("definition");
    std::string kind = r.String("kind");
    if (kind != "melee" && kind != "range") r.Field("kind").Fail("expected \"melee\" or \"range\"");
    e.ranged = kind == "range";
    // A melee entry needs no weapon field, and one that is present is not read.
    if (e.ranged) e.weapon = r.String("weapon");
    e.scale = r.Float("scale", 1);
    if (e.scale <= 0) r.Field("scale").Fail("must be positive");
    e.sprites = FigureSprites(content, r.Field("art"));
    // The scaled offset must match the local position BuildUnit gives the figure. With an offset
    // of 0.38 and a scale of 1.5 both come to 0.57; change one and the clips no longer agree with
    // the place the figure starts from.
    e.controller = UnitAnimations::Make(e.sprites, look.timing, look.figureOffsetY * e.scale);
    return e;
}

WeaponEntry ReadWeapon(const GameContent& content, const JsonReader& r) {
    WeaponEntry w;
    w.templateName = r.String("template");
    w.definition = r.String("definition");
    std::string kind = r.String("kind");
    if (kind == "bullet") w.kind = WeaponKind::Bullet;
    else if (kind == "pierce") w.kind = WeaponKind::Pierce;
    else if (kind == "throwable") w.kind = WeaponKind::Throwable;
    else if (kind == "throwable_multi") w.kind = WeaponKind::ThrowableMulti;
    else r.Field("kind").Fail("expected \"bullet\", \"pierce\", \"throwable\" or \"throwable_multi\"");
    if (w.kind == WeaponKind::ThrowableMulti) w.additional = r.String("additional");
    w.sprite = Sprite(content, r.Field("sprite"));
    w.spin = r.Float("spin", 0);
    return w;
}

// Parses the file afresh on each call and keeps no cache, so RegisterUnitTemplates and
// AuthoredVfxList each work from a catalogue of their own. The unit look is read first because
// every unit entry depends on it.
std::shared_ptr<const Catalogue> ReadCatalogue(const GameContent& content) {
    nlohmann::json doc = JsonReader::LoadFile(content.dir() / kFile, content.FileName(kFile));
    JsonReader root(doc, content.FileName(kFile));
    auto cat = std::make_shared<Catalogue>();
    cat->unit = ReadUnitLook(content, root.Field("unit"));
    auto info = root.Field("infoDamage");
    cat->info.templateName = info.String("template");
    cat->info.offsetY = info.Float("offsetY", cat->info.offsetY);
    cat->info.fontSize = info.Float("fontSize", cat->info.fontSize);
    // The file gives the layer by name and the catalogue keeps its id; a negative id means that no
    // layer has that name.
    cat->info.sortingLayer = engine::SortingLayers::NameToID(info.String("sortingLayer", "FrontSort"));
    if (cat->info.sortingLayer < 0) info.Field("sortingLayer").Fail("unknown sorting layer");
    cat->info.color = ReadColor(info.Field("color"));
    // Employees and enemies go into one list, and from here on only the flag passed last tells
    // them apart.
    for (const JsonReader& r : root.ArrayField("employees")) cat->units.push_back(ReadUnit(content, cat->unit, r, false));
    for (const JsonReader& r : root.ArrayField("enemies")) cat->units.push_back(ReadUnit(content, cat->unit, r, true));
    for (const JsonReader& r : root.ArrayField("weapons")) cat->weapons.push_back(ReadWeapon(content, r));
    // Effects may be left out of the file altogether, in which case the list stays empty.
    for (const JsonReader& r : root.OptionalArrayField("effects"))
        cat->effects.push_back(
            {r.String("name"), r.String("template"), engine::ParticleEffectTemplate::Read(r.Field("particles"), content.sprites())});
    return cat;
}

// A definition the template names, with a clear word when content has none of that id.
template <class T>
const T* Definition(GameObject& root, const GameContent& content, const std::string& id, const std::string& what) {
    const T* found = content.defs().Find<T>(id);
    // Reports and returns null, so the object is still built, with an empty definition pointer.
    // The check runs when a builder runs, not when the file is read, so a wrong id goes unnoticed
    // until its template is built.
    if (!found)
        root.scene().engine().Message(content.FileName(kFile) + ": template \"" + root.name() + "\" names the " + what +
                                      " \"" + id + "\", which no definition has");
    return found;
}

// Returns the renderer so that a caller can adjust it further, as BuildUnit does with the figure's
// size.
engine::SpriteRenderer& AddSprite(GameObject& obj, engine::SpritePtr sprite, int layer = 1) {
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    sr.sortingLayer = layer;
    return sr;
}

// The corner radius follows the height: a bar 0.07 high gets corners of 0.028. Callers may keep
// the address of the returned image, as BuildHealthBar does for the trail and the fill.
engine::Image& AddBarImage(GameObject& parent, const char* name, Vec2 size, engine::Color color) {
    GameObject& obj = parent.scene().CreateObject(name, &parent);
    obj.AddComponent<engine::RectTransform>().size = size;
    auto& image = obj.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    image.cornerRadius = size.y * 0.4f;
    return image;
}

// Builds a world-space canvas with three layers of equal size. The bar component keeps pointers to
// the trail and the fill only, as the back never changes; HealthUI in turn gets a pointer to the
// bar. The side decides nothing but the fill colour.
void BuildHealthBar(GameObject& root, const BarLook& look, bool enemy) {
    GameObject& obj = root.scene().CreateObject("HealthBar", &root);
    obj.transform().SetLocalPosition({0, look.offsetY, 0});
    auto& canvas = obj.AddComponent<engine::Canvas>();
    canvas.mode = engine::Canvas::Mode::World;
    canvas.sortingLayer = 1;
    obj.AddComponent<engine::RectTransform>().size = look.size;
    auto& bar = obj.AddComponent<engine::HealthBar>();
    AddBarImage(obj, "Back", look.size, look.back);
    bar.damageTrail = &AddBarImage(obj, "Trail", look.size, look.trail);
    bar.fill = &AddBarImage(obj, "Fill", look.size, enemy ? look.enemy : look.employee);
    obj.AddComponent<HealthUI>()._HealthBar = &bar;
}

void BuildStars(GameObject& root, const StarsLook& look) {
    GameObject& obj = root.scene().CreateObject("Stars", &root);
    obj.transform().SetLocalPosition({0, look.offsetY, 0});
    auto& stars = obj.AddComponent<LevelStars>();
    // Centres the row on the unit. Seven stars 0.11 apart start at -0.11 * 6 * 0.5 = -0.33 and end
    // at 0.33. With a count of zero the loop below does not run and only the big star is made.
    float left = -look.spacing * static_cast<float>(look.count - 1) * 0.5f;
    for (int i = 0; i < look.count; ++i) {
        GameObject& star = root.scene().CreateObject("Star " + std::to_string(i + 1), &obj);
        star.transform().SetLocalPosition({left + look.spacing * static_cast<float>(i), 0, 0});
        AddSprite(star, look.star);
        stars._Stars.push_back(&star);
    }
    GameObject& big = root.scene().CreateObject("Big Star", &obj);
    AddSprite(big, look.bigStar);
    stars._BigStar = &big;
}

// The root carries the body, collider, unit and health components; the shadow, figure, stars and
// health bar are children. The entry's scale is applied to the children alone, so a unit drawn
// larger keeps the same collider radius.
void BuildUnit(GameObject& root, const GameContent& content, const Catalogue& cat, const UnitEntry& entry) {
    const UnitLook& look = cat.unit;
    auto& rb = root.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(look.gravityScale);
    rb.SetFreezeRotation(true);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.radius = look.colliderRadius;
    collider.isTrigger = true;

    // Points at whichever unit class is added, so that the settings common to both are written
    // once below. The weapon definition exists only on the ranged class and has to be set inside
    // its branch.
    UnitBase* unit = nullptr;
    if (entry.ranged) {
        auto& ranged = root.AddComponent<UnitRange>();
        ranged._WeaponSO = Definition<WeaponSO>(root, content, entry.weapon, "weapon");
        unit = &ranged;
    } else {
        unit = &root.AddComponent<UnitMelee>();
    }
    unit->ItemSO = Definition<UnitSO>(root, content, entry.definition, "unit");
    unit->_LeftBoundX = look.leftBoundX;
    unit->_RightBoundX = look.rightBoundX;
    unit->_SortingBase = look.sortingBase;
    unit->_Precision = look.precision;
    // Just one of the two health components is added. The cast names the base class so that both
    // branches yield a reference to HealthController.
    HealthController& health = entry.enemy ? static_cast<HealthController&>(root.AddComponent<HealthEnemy>())
                                           : root.AddComponent<BasicHealthController>();
    // Looked up while the unit is being built, since RegisterUnitTemplates registers the damage
    // number's template only after the units' own.
    health._InfoDamagePrefab = content.templates().Find(cat.info.templateName);

    GameObject& shadow = root.scene().CreateObject("Shadow", &root);
    shadow.transform().SetLocalPosition({0, look.shadowOffsetY, 0});
    shadow.transform().SetLocalScale({entry.scale, entry.scale, 1});
    AddSprite(shadow, look.shadow);
    unit->_Shadow = &shadow.transform();

    // An extra node between the root and the figure: the unit holds the transform of Vis, while
    // the animator sits on the figure below it, so the two can be moved independently.
    GameObject& vis = root.scene().CreateObject("Vis", &root);
    unit->_Vis = &vis.transform();
    GameObject& figure = root.scene().CreateObject("Figure", &vis);
    figure.transform().SetLocalPosition({0, look.figureOffsetY * entry.scale, 0});
    figure.transform().SetLocalScale({entry.scale, entry.scale, 1});
    AddSprite(figure, entry.sprites.idle).sizeOverride = look.figureSize;
    figure.AddComponent<engine::Animator>().SetController(entry.controller);
    figure.AddComponent<AnimEvents>();

    // Works on copies because the catalogue is const and shared by all units. Only the height
    // grows with the unit: a bar offset of 0.9 at scale 1.5 becomes 1.35, while star spacing and
    // bar size stay the same.
    StarsLook stars = look.stars;
    stars.offsetY *= entry.scale;
    BuildStars(root, stars);
    BarLook bar = look.bar;
    bar.offsetY *= entry.scale;
    BuildHealthBar(root, bar, entry.enemy);
}

void BuildWeapon(GameObject& root, const GameContent& content, const WeaponEntry& entry) {
    // Each WeaponKind has a case that sets this pointer before it is used below. A new kind needs
    // its own case, or the pointer would still be null there.
    Weapon* weapon = nullptr;
    switch (entry.kind) {
        case WeaponKind::Bullet: weapon = &root.AddComponent<WeaponBullet>(); break;
        case WeaponKind::Pierce: weapon = &root.AddComponent<WeaponPierce>(); break;
        case WeaponKind::Throwable: weapon = &root.AddComponent<WeaponThrowable>(); break;
        case WeaponKind::ThrowableMulti: {
            auto& multi = root.AddComponent<WeaponThrowableMulti>();
            // The follow-up weapon's definition, separate from the weapon's own, which is set
            // after the switch like that of the other kinds.
            multi._AdditionalWeapon = Definition<WeaponSO>(root, content, entry.additional, "weapon");
            weapon = &multi;
            break;
        }
    }
    weapon->ItemSO = Definition<WeaponSO>(root, content, entry.definition, "weapon");
    // The sprite sits on a child so that the spin below turns only the picture and leaves the
    // root's transform to the weapon's flight.
    GameObject& art = root.scene().CreateObject("Art", &root);
    AddSprite(art, entry.sprite, engine::SortingLayers::NameToID("FrontSort"));
    // Skipping zero also avoids dividing by it. A spin of 720 gives 360 / 720 = 0.5 seconds a
    // turn. FastBeyond360 makes the tween go the whole way round instead of treating -360 as no
    // turn, linear easing keeps the speed even where one loop meets the next, and -1 repeats
    // without end.
    if (entry.spin != 0)
        engine::DOLocalRotate(art.transform(), {0, 0, -360}, 360 / std::abs(entry.spin), engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
}

// The text hangs on a child raised by the offset, while InfoDamage sits on the root and reaches
// the text through a pointer.
void BuildInfoDamage(GameObject& root, const InfoLook& look) {
    GameObject& textObj = root.scene().CreateObject("Text", &root);
    textObj.transform().SetLocalPosition({0, look.offsetY, 0});
    auto& text = textObj.AddComponent<engine::WorldText>();
    text.fontSize = look.fontSize;
    text.color = look.color;
    text.sortingLayer = look.sortingLayer;
    text.sortingOrder = 100;
    root.AddComponent<InfoDamage>()._TextDamage = &text;
}

}  // namespace

void RegisterUnitTemplates(GameContent& content) {
    std::shared_ptr<const Catalogue> cat = ReadCatalogue(content);
    const GameContent& c = content;
    // Each builder copies the shared pointer and the index, because both locals are gone by the
    // time it runs; the content is held by reference and must outlive the registered templates.
    for (std::size_t i = 0; i < cat->units.size(); ++i)
        content.templates().Register(cat->units[i].templateName, [&c, cat, i](GameObject& root) {
            BuildUnit(root, c, *cat, cat->units[i]);
        });
    for (std::size_t i = 0; i < cat->weapons.size(); ++i)
        content.templates().Register(cat->weapons[i].templateName, [&c, cat, i](GameObject& root) {
            BuildWeapon(root, c, cat->weapons[i]);
        });
    content.templates().Register(cat->info.templateName, [cat](GameObject& root) { BuildInfoDamage(root, cat->info); });
    // Effects need no builder of their own: the finished template is created here from the
    // settings, so nothing of the catalogue is captured.
    for (const EffectEntry& effect : cat->effects)
        content.templates().Register(engine::ParticleEffectTemplate::Create(effect.templateName, effect.particles));
}

// Call after RegisterUnitTemplates, which registers the templates looked up here. The file's order
// is kept, and it matters when two effects share a name, since VFXManager makes the first match.
std::vector<Vfx> AuthoredVfxList(const GameContent& content) {
    std::vector<Vfx> list;
    std::shared_ptr<const Catalogue> cat = ReadCatalogue(content);
    for (const EffectEntry& effect : cat->effects)
        list.push_back({effect.name, content.templates().Find(effect.templateName)});
    return list;
}

}  // namespace game
