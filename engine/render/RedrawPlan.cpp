/*
 * Turns a frame's damage into clips to repaint and target pixels to copy. For first checks whether
 * a partial frame is possible, then OverClips widens the damaged parts, and their summed area
 * decides whether clipping still pays. Each part then goes through ClipAround to logical pixels
 * and CopyOf to target pixels; otherwise the plan is one whole copy without clips.
 */
#include "engine/render/RedrawPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OverdrawMeter.h"

namespace engine {

namespace {
PixelRect Whole(int w, int h) { return {0, 0, std::max(0, w), std::max(0, h)}; }

// The whole logical pixels around `r`, grown by the slack and kept on the screen.
PixelRect ClipAround(const Rect& r, float screenW, float screenH) {
    // Edges round outwards: x = 10.4 with w = 5.2 gives 10 - 1 = 9 to 16 + 1 = 17, a clip 8 wide.
    int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - RedrawPlan::kClipSlack);
    int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - RedrawPlan::kClipSlack);
    int x1 = std::min(static_cast<int>(std::ceil(screenW)), static_cast<int>(std::ceil(r.x + r.w)) + RedrawPlan::kClipSlack);
    int y1 = std::min(static_cast<int>(std::ceil(screenH)), static_cast<int>(std::ceil(r.y + r.h)) + RedrawPlan::kClipSlack);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Maps a logical clip to target pixels, rounding outwards again: x = 9, w = 8 at scale 1.5 from
// origin 20 spans 33.5 to 45.5, so the copy runs from 31 to 48.
PixelRect CopyOf(const PixelRect& clip, float scale, Vec2 origin, int outputW, int outputH) {
    auto at = [&](int logical, float from) { return from + static_cast<float>(logical) * scale; };
    int x0 = std::max(0, static_cast<int>(std::floor(at(clip.x, origin.x))) - RedrawPlan::kCopySlack);
    int y0 = std::max(0, static_cast<int>(std::floor(at(clip.y, origin.y))) - RedrawPlan::kCopySlack);
    int x1 = std::min(outputW, static_cast<int>(std::ceil(at(clip.x + clip.w, origin.x))) + RedrawPlan::kCopySlack);
    int y1 = std::min(outputH, static_cast<int>(std::ceil(at(clip.y + clip.h, origin.y))) + RedrawPlan::kCopySlack);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Grows each part over the clips of the clipped items it touches, until it cuts into none.
std::vector<Rect> OverClips(const DamageParts& damage, const DrawList& list, const Rect& screen,
                            const PictureReach& reach) {
    std::vector<Rect> parts = damage.rects();
    for (Rect& part : parts) {
        // Growing may make the part touch an item already passed in this round, so the list is
        // walked again until a round adds nothing.
        for (bool grown = true; grown;) {
            grown = false;
            for (const DrawItem& item : list.items) {
                if (!item.clipped) continue;
                Rect clip = OverdrawMeter::Intersect(item.clip, screen);
                // A clip already inside the part needs no growth; without this test a touched item
                // would set grown in every round.
                if (clip.w <= 0 || clip.h <= 0 || Inside(clip, part)) continue;
                if (!DamageParts::Touch(FrameDamage::Bounds(item, reach), part)) continue;
                part = DamageParts::Join(part, clip);
                grown = true;
            }
        }
    }
    return parts;
}

float AreaOf(const std::vector<Rect>& parts) {
    float area = 0;
    for (const Rect& r : parts) area += r.w * r.h;
    return area;
}

// Converting a NaN or infinite float to int is undefined, so such values must not reach CopyOf's
// casts.
bool Finite(float scale, Vec2 origin) {
    return std::isfinite(scale) && scale > 0 && std::isfinite(origin.x) && std::isfinite(origin.y);
}
}  // namespace

RedrawPlan RedrawPlan::For(const FrameDamage& damage, const DrawList& list, bool keptBackBuffer, float screenW,
                           float screenH, float scale, Vec2 origin, int outputW, int outputH,
                           const PictureReach& reach) {
    RedrawPlan plan;
    bool partial = keptBackBuffer && damage.kind == FrameDamage::Kind::Part && !damage.parts.empty() &&
                   screenW > 0 && screenH > 0 && Finite(scale, origin);
    std::vector<Rect> parts;
    if (partial) {
        parts = OverClips(damage.parts, list, {0, 0, screenW, screenH}, reach);
        // Grown parts may overlap, and then this is more than they cover: never less.
        partial = AreaOf(parts) <= kMostShare * screenW * screenH;
    }
    if (!partial) {
        plan.copies.push_back(Whole(outputW, outputH));
        return plan;
    }
    plan.whole = false;
    for (const Rect& part : parts) {
        PixelRect clip = ClipAround(part, screenW, screenH);
        if (clip.w <= 0 || clip.h <= 0) continue;
        PixelRect copy = CopyOf(clip, scale, origin, outputW, outputH);
        plan.clips.push_back(clip);
        // A clip may map to no target pixels and then has no copy, so clips and copies need not
        // match by index.
        if (copy.w > 0 && copy.h > 0) plan.copies.push_back(copy);
    }
    return plan;
}

}  // namespace engine
