/*
 * Reads a burst's look from JSON into checked ParticleSettings, and wraps such settings in a
 * template that gives them to each object it sets up. Checks fail on the field at fault, so the
 * error points at the content to change.
 */
#include "engine/particles/ParticleEffectTemplate.h"

#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

// Alpha is required too, and the channels are taken as written, without clamping.
Color ReadColor(const JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 4) r.Fail("expected four numbers (r, g, b, a)");
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items[3].AsFloat()};
}

Vec2 ReadPair(const JsonReader& r) {
    auto items = r.Array();
    if (items.size() != 2) r.Fail("expected two numbers");
    return {items[0].AsFloat(), items[1].AsFloat()};
}

// A [min, max] pair whose min is not above its max.
Vec2 ReadRange(const JsonReader& r, const std::string& key, Vec2 fallback) {
    // Equal ends are allowed and fix the value: [2, 2] passes, [3, 2] fails. The fallback is
    // returned unchecked.
    auto field = r.OptionalField(key);
    if (!field) return fallback;
    Vec2 range = ReadPair(*field);
    if (range.x > range.y) field->Fail("the first number must not be above the second");
    return range;
}

}  // namespace

TemplatePtr ParticleEffectTemplate::Create(std::string name, ParticleSettings settings) {
    // Settings are captured by value, so the template does not depend on the caller's copy and
    // each object gets its own.
    return std::make_shared<ObjectTemplate>(std::move(name), [settings](GameObject& root) {
        root.AddComponent<ParticleSystem>().settings = settings;
    });
}

ParticleSettings ParticleEffectTemplate::Read(const JsonReader& r, const SpriteLibrary& sprites) {
    r.AllowOnly({"burstCount", "lifetime", "speed", "direction", "spread", "gravity", "drag", "size",
                 "startColor", "endColor", "spin", "sprite", "sortingLayer", "sortingOrder"});
    ParticleSettings s;
    // The default is not negative, so a negative count must come from the content and the field is
    // there to report. The second read adds the limits 0 and 1000.
    if (r.Int("burstCount", s.burstCount) < 0) r.Field("burstCount").Fail("must not be negative");
    s.burstCount = r.Int("burstCount", s.burstCount, {0, 1000});
    Vec2 life = ReadRange(r, "lifetime", {s.lifetimeMin, s.lifetimeMax});
    // Checking the minimum is enough, since ReadRange has already made sure the maximum is not
    // below it.
    if (life.x <= 0) r.Field("lifetime").Fail("lifetimes must be positive");
    s.lifetimeMin = life.x;
    s.lifetimeMax = life.y;
    Vec2 speed = ReadRange(r, "speed", {s.speedMin, s.speedMax});
    s.speedMin = speed.x;
    s.speedMax = speed.y;
    s.direction = r.Float("direction", s.direction);
    s.spread = r.Float("spread", s.spread);
    if (auto g = r.OptionalField("gravity")) s.gravity = ReadPair(*g);
    s.drag = r.Float("drag", s.drag);
    if (s.drag < 0) r.Field("drag").Fail("must not be negative");
    if (auto size = r.OptionalField("size")) {
        Vec2 v = ReadPair(*size);  // start and end size, not a range
        s.startSize = v.x;
        s.endSize = v.y;
    }
    if (auto c = r.OptionalField("startColor")) s.startColor = ReadColor(*c);
    if (auto c = r.OptionalField("endColor")) s.endColor = ReadColor(*c);
    Vec2 spin = ReadRange(r, "spin", {s.spinMin, s.spinMax});
    s.spinMin = spin.x;
    s.spinMax = spin.y;
    if (auto sprite = r.OptionalField("sprite")) {
        s.sprite = sprites.Find(sprite->AsString());
        // Without this check a misspelt name would pass for no sprite and show plain squares.
        if (!s.sprite) sprite->Fail("unknown sprite \"" + sprite->AsString() + "\"");
    }
    if (auto layer = r.OptionalField("sortingLayer")) {
        s.sortingLayer = SortingLayers::NameToID(layer->AsString());
        // A negative id marks a name that is not a known layer.
        if (s.sortingLayer < 0) layer->Fail("unknown sorting layer \"" + layer->AsString() + "\"");
    }
    s.sortingOrder = r.Int("sortingOrder", s.sortingOrder);
    return s;
}

}  // namespace engine
