// The changed places of a frame kept as a few separate rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DamageParts.h"

namespace {

using engine::DamageParts;
using engine::Rect;

// Exact comparison of floats works here because the expected sides are whole numbers, which a
// float of this size holds without rounding.
bool Same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// One part has to hold the whole of r; a rectangle covered by two parts between them does not
// count.
bool Covers(const DamageParts& parts, const Rect& r) {
    for (const Rect& p : parts.rects())
        if (r.x >= p.x && r.y >= p.y && r.x + r.w <= p.x + p.w && r.y + r.h <= p.y + p.h) return true;
    return false;
}

// The comparisons are strict, so parts that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DamageParts, FarApartChangesStaySeparate) {
    DamageParts parts;
    parts.Add({250, 450, 220, 220});  // the main gear
    parts.Add({100, 1000, 80, 90});   // a hint's finger
    ASSERT_EQ(parts.rects().size(), 2u);
    // The parts add up to 48,400 + 7,200 = 55,600 square px, while the box around both is 370 by
    // 640, or 236,800. That difference is what keeping them apart saves.
    EXPECT_FLOAT_EQ(parts.Area(), 220 * 220 + 80 * 90);
    EXPECT_TRUE(Same(parts.Bounds(), {100, 450, 370, 640}));
}

TEST(DamageParts, OverlappingOrTouchingChangesJoin) {
    DamageParts parts;
    parts.Add({100, 100, 50, 50});
    parts.Add({150, 100, 50, 50});  // edge to edge
    ASSERT_EQ(parts.rects().size(), 1u);
    EXPECT_TRUE(Same(parts.rects()[0], {100, 100, 100, 50}));
}

TEST(DamageParts, AJoinThatReachesAnotherPartTakesItToo) {
    DamageParts parts;
    parts.Add({0, 0, 10, 10});
    parts.Add({100, 0, 10, 10});
    parts.Add({0, 20, 10, 10});
    ASSERT_EQ(parts.rects().size(), 3u);
    // Touches the first only; joined with it, it spans the third's rows and the second's columns.
    parts.Add({5, 5, 100, 20});
    ASSERT_EQ(parts.rects().size(), 1u);
    // The joined part is the box around all four: 0 to 110 across and 0 to 30 down.
    EXPECT_TRUE(Same(parts.rects()[0], {0, 0, 110, 30}));
}

TEST(DamageParts, TooManyPartsJoinWhereLeastIsWasted) {
    DamageParts parts;
    // Four corners of the screen and, close to the top left one, a fifth.
    parts.Add({0, 0, 10, 10});
    parts.Add({700, 0, 10, 10});
    parts.Add({0, 1200, 10, 10});
    parts.Add({700, 1200, 10, 10});
    parts.Add({20, 0, 10, 10});
    ASSERT_EQ(parts.rects().size(), DamageParts::kMost);
    EXPECT_TRUE(Covers(parts, {0, 0, 30, 10}));
    // Joining the fifth with the top left one gives 30 by 10, which wastes 100 square px. Joining
    // it with the top right one would give 690 by 10 and waste 6,700.
    EXPECT_FLOAT_EQ(parts.Area(), 30 * 10 + 3 * 100);
    for (const Rect& r : {Rect{0, 0, 10, 10}, Rect{700, 0, 10, 10}, Rect{0, 1200, 10, 10}, Rect{700, 1200, 10, 10},
                          Rect{20, 0, 10, 10}})
        EXPECT_TRUE(Covers(parts, r));
}

TEST(DamageParts, PartsNeverOverlapWhateverIsAdded) {
    DamageParts parts;
    for (int i = 0; i < 40; ++i) {
        // The multipliers scatter the places over the screen the same way on each run, and the
        // widths go round from 30 to 110.
        float x = static_cast<float>((i * 137) % 700), y = static_cast<float>((i * 251) % 1250);
        parts.Add({x, y, 30 + static_cast<float>(i % 5) * 20, 25});
        // The limit has to hold after each Add, not just at the end.
        ASSERT_LE(parts.rects().size(), DamageParts::kMost);
    }
    const auto& r = parts.rects();
    for (std::size_t a = 0; a < r.size(); ++a)
        for (std::size_t b = a + 1; b < r.size(); ++b) EXPECT_FALSE(Overlap(r[a], r[b])) << a << " and " << b;
}

TEST(DamageParts, EmptyAndNonFiniteRectanglesAreIgnored) {
    DamageParts parts;
    float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // No width, a negative height, a NaN place and an endless width. The last two have sizes above
    // zero, so a plain check for an empty rectangle would let them through.
    for (const Rect& r : {Rect{10, 10, 0, 20}, Rect{10, 10, 20, -1}, Rect{nan, 0, 10, 10}, Rect{0, 0, inf, 10}})
        parts.Add(r);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(parts.Area(), 0.0f);
    EXPECT_TRUE(Same(parts.Bounds(), {}));
}

}  // namespace
