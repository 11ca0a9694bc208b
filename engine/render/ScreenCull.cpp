/*
 * Reaches tests an item's Bounds against the area, first cut down to the item's clip if it has
 * one; an item with non-finite values is refused before its bounds are compared.
 */
#include "engine/render/ScreenCull.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Strict comparisons: rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
}  // namespace

Rect ScreenCull::Bounds(const DrawItem& item) {
    const Rect& d = item.dst;
    if (item.rotation == 0) return d;
    // Half the diagonal: a turned 30 × 40 item has radius 25, so its bounds are 50 × 50 whatever
    // the angle.
    float radius = 0.5f * std::hypot(d.w, d.h);
    float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
    return {cx - radius, cy - radius, 2 * radius, 2 * radius};
}

bool ScreenCull::Reaches(const DrawItem& item, const Rect& area) {
    if (!Finite(item.dst) || !std::isfinite(item.rotation)) return false;
    if (!item.clipped) return Overlaps(Bounds(item), area);
    if (!Finite(item.clip)) return false;
    float x0 = std::max(area.x, item.clip.x), y0 = std::max(area.y, item.clip.y);
    float x1 = std::min(area.x + area.w, item.clip.x + item.clip.w);
    float y1 = std::min(area.y + area.h, item.clip.y + item.clip.h);
    return x1 > x0 && y1 > y0 && Overlaps(Bounds(item), {x0, y0, x1 - x0, y1 - y0});
}

}  // namespace engine
