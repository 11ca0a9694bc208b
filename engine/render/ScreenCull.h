#pragma once
// Whether a drawn item can colour any pixel of an area (the screen, or the part of it a composed texture
// holds). A picture wholly outside it is neither rasterised nor drawn: a background wider than the screen
// is laid out as pieces side by side, and those beyond the edge would cost megabytes for nothing.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class ScreenCull {
public:
    // Conservative: a turned item is judged by the circle it turns in; a clipped one by the part of the
    // area inside its clip. An item with a size or place that is not finite reaches nothing.
    static bool Reaches(const DrawItem& item, const Rect& area);
    // The item's extent on the screen, turned or not: its rectangle, or the square around its turning circle.
    static Rect Bounds(const DrawItem& item);
};

}  // namespace engine
