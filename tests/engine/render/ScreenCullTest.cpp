// Which drawn items can colour a pixel of the screen: those wholly outside are skipped, and nothing that
// shows a single pixel is.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/ScreenCull.h"

namespace {

using engine::DrawItem;
using engine::Rect;
using engine::ScreenCull;

// The right and bottom edges are exclusive: an item starting at x = 720 or y = 1280 shares no
// pixel with it.
const Rect kScreen{0, 0, 720, 1280};

// One row of the table below. `clip` counts only where `clipped` is set, so the other rows leave
// it empty.
struct CullCase {
    const char* what;
    Rect dst;
    float rotation;
    bool clipped;
    Rect clip;
    bool reaches;
};

TEST(ScreenCull, OnlyItemsWhollyOutsideTheAreaAreSkipped) {
    // The row with the infinite turn lies well inside the screen, so only its rotation can be why
    // it is skipped.
    const float inf = std::numeric_limits<float>::infinity();
    const CullCase cases[] = {
        {"inside", {100, 100, 200, 200}, 0, false, {}, true},
        {"over the left edge", {-24, -134, 768, 819}, 0, false, {}, true},
        {"a background piece beyond the right edge", {744, -134, 768, 819}, 0, false, {}, false},
        {"touching the right edge from outside", {720, 0, 50, 50}, 0, false, {}, false},
        {"one pixel over the right edge", {-49, 0, 50, 50}, 0, false, {}, true},
        {"wholly below", {0, 1280, 720, 10}, 0, false, {}, false},
        {"wholly above", {0, -300, 720, 300}, 0, false, {}, false},
        // A 150 px square turned 45° about a centre 85 px left of the screen: its corner reaches x = 21.
        {"a turned corner that pokes in", {-160, 100, 150, 150}, 45, false, {}, true},
        {"turned but still wholly outside", {-400, 100, 150, 150}, 30, false, {}, false},
        {"inside, but its clip is off the screen", {100, 100, 100, 100}, 0, true, {800, 0, 100, 100}, false},
        {"on the screen, but outside its clip", {100, 100, 100, 100}, 0, true, {300, 300, 100, 100}, false},
        {"inside its clip, which is on the screen", {100, 100, 100, 100}, 0, true, {150, 150, 400, 400}, true},
        {"a place that is not finite", {inf, 0, 10, 10}, 0, false, {}, false},
        {"a turn that is not finite", {100, 100, 10, 10}, inf, false, {}, false},
    };
    // A new item for each row keeps one row's clip or turn out of the next, and EXPECT lets the
    // later rows run after a failure.
    for (const CullCase& c : cases) {
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.dst = c.dst;
        item.rotation = c.rotation;
        item.clipped = c.clipped;
        item.clip = c.clip;
        EXPECT_EQ(ScreenCull::Reaches(item, kScreen), c.reaches) << c.what;
    }
}

TEST(ScreenCull, TheAreaNeedNotStartAtTheCorner) {
    // A composed texture holds only part of the screen.
    DrawItem item;
    // Spans x from 0 to 100, and the area begins at 100: a shared edge is not an overlap. Moved by
    // 1 it ends at 101 and covers the area's first column.
    item.dst = {0, 0, 100, 100};
    EXPECT_FALSE(ScreenCull::Reaches(item, {100, 0, 620, 1280})) << "ends where the area starts";
    item.dst.x = 1;
    EXPECT_TRUE(ScreenCull::Reaches(item, {100, 0, 620, 1280}));
}

// Unturned, the bounds are `dst` itself. Turned, they are a square with the diagonal as its side,
// √(30² + 40²) = 50, about the centre (10 + 15, 20 + 20) = (25, 40). The exact box at 90° would be
// 40 × 30, so the bound may be larger than the item but does not cut off a corner.
TEST(ScreenCull, ATurnedItemIsBoundedByTheCircleItTurnsIn) {
    DrawItem item;
    item.dst = {10, 20, 30, 40};
    Rect still = ScreenCull::Bounds(item);
    EXPECT_FLOAT_EQ(still.x, 10);
    EXPECT_FLOAT_EQ(still.w, 30);
    item.rotation = 90;
    Rect turned = ScreenCull::Bounds(item);
    EXPECT_FLOAT_EQ(turned.w, 50) << "the diagonal of 30 × 40";
    EXPECT_FLOAT_EQ(turned.h, 50);
    EXPECT_FLOAT_EQ(turned.x + turned.w / 2, 25) << "about the same centre";
    EXPECT_FLOAT_EQ(turned.y + turned.h / 2, 40);
}

}  // namespace
