#pragma once
// What changed on the screen from one frame's draw list to the next, as one rectangle of the logical
// screen. When little moves (the main gear turning over a still screen) that is a small part; a frame
// where nothing changed needs no drawing at all.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/DamageParts.h"
#include "engine/render/DrawList.h"

namespace engine {

// How far a picture item's visible pixels reach from its centre (VisibleReach of what draws it); 1 claims
// its whole box. Where none is given every picture claims its whole box.
using PictureReach = std::function<float(const DrawItem&)>;

struct FrameDamage {
    enum class Kind {
        None,   // the same picture as before
        Part,   // only `area` changed
        Whole,  // the clear colour, or something that cannot be placed, changed
    };
    // Kept around every changed item: filtering and anti-aliased edges reach a pixel or two past it.
    static constexpr float kMargin = 3.0f;

    Kind kind = Kind::None;
    Rect area;                // Part only: logical pixels, inside the screen
    DamageParts parts;        // Part only: the same changes as a few separate rectangles inside `area`
    std::size_t changed = 0;  // items that look different, came or went

    // The part of the screen `area` covers, 0..1 (1 for Whole).
    float Share(float screenW, float screenH) const;

    static FrameDamage Between(const DrawList& before, const DrawList& after, float screenW, float screenH,
                               const PictureReach& reach = {});
    // The part of the screen an item can touch: rotated about its centre (a turned picture no farther out
    // than its pixels reach), text by an estimate of its width (world text has no box), inside its clip.
    static Rect Bounds(const DrawItem& item, const PictureReach& reach = {});
    // Whether two items put the same pixels on the screen: colours as the window's eight bits each, and
    // any two items too faint to draw are alike.
    static bool SameLook(const DrawItem& a, const DrawItem& b);
    // Too faint to change a pixel: its alpha rounds to none.
    static bool Invisible(const DrawItem& item);
};

}  // namespace engine
