/*
 * Compares two draw lists position by position and gathers the places where they differ. A visible
 * item that differs adds its bounds in both its old and new look, since the old pixels have to be
 * painted over too; these go into one union and into separate parts. A changed clear colour, or a
 * union that is not finite, makes the whole screen count as changed.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OverdrawMeter.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {
// A generous width for a text's characters, so an estimate never falls short of what is drawn.
constexpr float kCharacterWidth = 0.75f;
constexpr float kTextShadow = 2.0f;

// A colour channel as the window draws it: eight bits.
long Byte(float v) { return v > 0 ? std::lround(std::min(v, 1.0f) * 255.0f) : 0; }

// Compared after rounding, so a fade too slow to show is no change: alphas 0.500 and 0.501 both
// become 128.
bool SameColour(const Color& a, const Color& b) {
    return Byte(a.r) == Byte(b.r) && Byte(a.g) == Byte(b.g) && Byte(a.b) == Byte(b.b) && Byte(a.a) == Byte(b.a);
}

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// An empty rectangle counts for nothing, so one at the origin does not stretch the union to it.
Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect TextBounds(const DrawItem& item) {
    std::size_t longest = 0, lines = 0;
    for (std::string_view line : TextCache::SplitLines(item.text)) {
        longest = std::max(longest, line.size());
        ++lines;
    }
    // Lengths are in bytes, so multi-byte characters only widen the estimate. Ten letters at size
    // 20 without a box give 10 × 20 × 0.75 = 150 pixels; centred, they start 75 left of dst.x.
    float width = std::max(item.dst.w, static_cast<float>(longest) * item.fontSize * kCharacterWidth);
    float height = std::max(item.dst.h, static_cast<float>(std::max<std::size_t>(lines, 1)) * item.fontSize);
    float x = item.dst.x;
    if (item.align == TextAlign::Center) x += (item.dst.w - width) * 0.5f;
    if (item.align == TextAlign::Right) x += item.dst.w - width;
    float y = item.dst.y + (item.dst.h - height) * 0.5f;
    return {x, y, width + kTextShadow, height + kTextShadow};
}

Rect Rotated(const Rect& r, float degrees) {
    float radians = degrees * 3.14159265f / 180.0f;
    // Absolute values give the upright box in any quadrant: 100 × 20 turned by 90 degrees becomes
    // 20 × 100 about the same centre.
    float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

// Whatever the angle, a picture's pixels stay within the circle they reach about its centre. A reach that
// makes no sense claims the whole square.
Rect ReachBox(const Rect& r, float reach) {
    float share = reach >= 0 && reach <= 1 ? reach : 1.0f;
    float radius = share * std::max(r.w, r.h) * 0.70710678f;
    return {r.x + r.w * 0.5f - radius, r.y + r.h * 0.5f - radius, 2 * radius, 2 * radius};
}
}  // namespace

bool FrameDamage::Invisible(const DrawItem& item) { return Byte(item.color.a) == 0; }

bool FrameDamage::SameLook(const DrawItem& a, const DrawItem& b) {
    // Tested first, so two faded items stay alike even when they moved or hold different text.
    if (Invisible(a) && Invisible(b)) return true;
    return a.kind == b.kind && a.sprite == b.sprite && SameRect(a.dst, b.dst) && a.rotation == b.rotation &&
           SameColour(a.color, b.color) && a.flipX == b.flipX && a.fill == b.fill && a.fillVertical == b.fillVertical &&
           a.cornerRadius == b.cornerRadius && a.fontSize == b.fontSize && a.align == b.align && a.bold == b.bold &&
           a.clipped == b.clipped && (!a.clipped || SameRect(a.clip, b.clip)) && a.text == b.text;
}

Rect FrameDamage::Bounds(const DrawItem& item, const PictureReach& reach) {
    Rect r = item.kind == DrawItem::Kind::Text ? TextBounds(item) : item.dst;
    if (item.rotation != 0) {
        Rect turned = Rotated(r, item.rotation);
        bool picture = item.kind == DrawItem::Kind::Sprite && reach;
        // The pixels lie inside both boxes, so the overlap is enough: a 100 pixel square at 45
        // degrees has a turned box 141 wide, but a reach of 0.8 cuts it to 113.
        r = picture ? OverdrawMeter::Intersect(turned, ReachBox(item.dst, reach(item))) : turned;
    }
    // The margin goes on before the clip, so it cannot spill past the clip's edge.
    r = {r.x - kMargin, r.y - kMargin, r.w + 2 * kMargin, r.h + 2 * kMargin};
    return item.clipped ? OverdrawMeter::Intersect(r, item.clip) : r;
}

FrameDamage FrameDamage::Between(const DrawList& before, const DrawList& after, float screenW, float screenH,
                                 const PictureReach& reach) {
    FrameDamage damage;
    if (!(before.clear == after.clear)) {
        damage.kind = Kind::Whole;
        return damage;
    }
    Rect area;
    Rect screen{0, 0, screenW, screenH};
    auto touch = [&](const DrawItem& item) {
        if (Invisible(item)) return;
        Rect bounds = Bounds(item, reach);
        area = Union(area, bounds);
        damage.parts.Add(OverdrawMeter::Intersect(bounds, screen));
    };
    // Items pair up by position alone, so one inserted near the front can make many later pairs
    // differ.
    std::size_t shared = std::min(before.items.size(), after.items.size());
    for (std::size_t i = 0; i < shared; ++i) {
        if (SameLook(before.items[i], after.items[i])) continue;
        ++damage.changed;
        touch(before.items[i]);
        touch(after.items[i]);
    }
    for (std::size_t i = shared; i < before.items.size(); ++i) touch(before.items[i]);
    for (std::size_t i = shared; i < after.items.size(); ++i) touch(after.items[i]);
    damage.changed += std::max(before.items.size(), after.items.size()) - shared;
    for (float v : {area.x, area.y, area.w, area.h}) {
        if (!std::isfinite(v)) {
            damage.kind = Kind::Whole;
            return damage;
        }
    }
    // Returning below leaves the kind at None, though `changed` may already count items that
    // differ off the screen.
    area = OverdrawMeter::Intersect(area, screen);
    // Nothing that shows changed (things off the screen, or outside their clip, can span it between them).
    if (area.w <= 0 || area.h <= 0 || damage.parts.empty()) return damage;
    damage.kind = Kind::Part;
    damage.area = area;
    return damage;
}

// Measured on the single box, not the parts: 200 × 100 on an 800 × 500 screen gives 0.05. A screen
// without a usable size counts as wholly changed.
float FrameDamage::Share(float screenW, float screenH) const {
    if (kind == Kind::None) return 0;
    if (kind == Kind::Whole || !(screenW > 0) || !(screenH > 0)) return 1;
    return std::min(1.0f, area.w * area.h / (screenW * screenH));
}

}  // namespace engine
