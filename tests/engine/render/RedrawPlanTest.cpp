// Which part of a frame is drawn again, and which pixels of the window are sent, when the back buffer
// keeps the last frame.
#include <gtest/gtest.h>

#include "engine/render/RedrawPlan.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::FrameDamage;
using engine::PixelRect;
using engine::Rect;
using engine::RedrawPlan;
using engine::Vec2;

constexpr float kW = 720, kH = 1280;

FrameDamage Parts(std::initializer_list<Rect> rects) {
    FrameDamage d;
    d.kind = FrameDamage::Kind::Part;
    for (const Rect& r : rects) d.parts.Add(r);
    d.area = d.parts.Bounds();
    d.changed = rects.size();
    return d;
}

// A 450×800 window: 0.625 target pixels a logical pixel, no bars.
RedrawPlan InSmallWindow(const FrameDamage& d, bool kept = true) {
    return RedrawPlan::For(d, DrawList{}, kept, kW, kH, 0.625f, {0, 0}, 450, 800);
}

void ExpectWhole(const RedrawPlan& plan, int w, int h) {
    EXPECT_TRUE(plan.whole);
    EXPECT_TRUE(plan.clips.empty());
    ASSERT_EQ(plan.copies.size(), 1u);
    EXPECT_EQ(plan.copies[0], (PixelRect{0, 0, w, h}));
}

TEST(RedrawPlan, APartIsDrawnInsideWholePixelsAroundItAndSentWithSlack) {
    RedrawPlan plan = InSmallWindow(Parts({{100.5f, 200.25f, 50, 40}}));
    ASSERT_FALSE(plan.whole);
    ASSERT_EQ(plan.clips.size(), 1u);
    // floor(100.5) - 1 .. ceil(150.5) + 1, floor(200.25) - 1 .. ceil(240.25) + 1.
    EXPECT_EQ(plan.clips[0], (PixelRect{99, 199, 53, 43}));
    ASSERT_EQ(plan.copies.size(), 1u);
    // 99 × 0.625 = 61.875 → 61 - 2; 152 × 0.625 = 95 → 95 + 2; 199 × 0.625 = 124.375 → 124 - 2;
    // 242 × 0.625 = 151.25 → 152 + 2.
    EXPECT_EQ(plan.copies[0], (PixelRect{59, 122, 38, 32}));
}

TEST(RedrawPlan, LetterboxBarsMoveTheCopiesNotTheClips) {
    // A wide window: the screen is 800 px high, 450 px wide, 175 px of bar on each side.
    FrameDamage d = Parts({{0, 0, 40, 40}});
    RedrawPlan plan = RedrawPlan::For(d, DrawList{}, true, kW, kH, 0.625f, {175, 0}, 800, 800);
    ASSERT_FALSE(plan.whole);
    EXPECT_EQ(plan.clips[0], (PixelRect{0, 0, 41, 41}));
    // 175 + 0 - 2 .. 175 + ceil(41 × 0.625 = 25.625) + 2; rows from 0 (kept on the target) to 26 + 2.
    EXPECT_EQ(plan.copies[0], (PixelRect{173, 0, 30, 28}));
}

TEST(RedrawPlan, PartsAtTheScreensEdgeStayOnTheScreenAndTheTarget) {
    RedrawPlan plan = InSmallWindow(Parts({{690, 1250, 30, 30}}));
    ASSERT_FALSE(plan.whole);
    EXPECT_EQ(plan.clips[0], (PixelRect{689, 1249, 31, 31}));
    // 689 × 0.625 = 430.625 → 430 - 2, up to the target's 450 × 800.
    EXPECT_EQ(plan.copies[0], (PixelRect{428, 778, 22, 22}));
}

TEST(RedrawPlan, EveryPartGetsItsOwnPassAndCopy) {
    RedrawPlan plan = InSmallWindow(Parts({{250, 450, 220, 220}, {100, 1000, 80, 90}}));
    ASSERT_FALSE(plan.whole);
    EXPECT_EQ(plan.clips.size(), 2u);
    EXPECT_EQ(plan.copies.size(), 2u);
}

TEST(RedrawPlan, DrawsWholeWhenTheBackBufferIsNotKnownToKeepTheFrame) {
    ExpectWhole(InSmallWindow(Parts({{100, 100, 50, 50}}), false), 450, 800);
}

TEST(RedrawPlan, DrawsWholeWhenTheWholeScreenOrMuchOfItChanged) {
    FrameDamage whole;
    whole.kind = FrameDamage::Kind::Whole;
    ExpectWhole(InSmallWindow(whole), 450, 800);
    // Just over half of the screen: one pass over the list is cheaper than clipped ones.
    ExpectWhole(InSmallWindow(Parts({{0, 0, 720, 650}})), 450, 800);
    EXPECT_FALSE(InSmallWindow(Parts({{0, 0, 720, 630}})).whole);
}

TEST(RedrawPlan, APartFromRealDrawListsIsDrawnThere) {
    DrawItem gear;
    gear.dst = {260, 460, 200, 200};
    DrawItem finger;
    finger.dst = {120, 1010, 60, 70};
    DrawList before, after;
    before.items = {gear, finger};
    gear.rotation = 6;
    finger.dst.y -= 8;
    after.items = {gear, finger};
    FrameDamage d = FrameDamage::Between(before, after, kW, kH);
    RedrawPlan plan = RedrawPlan::For(d, after, true, kW, kH, 0.625f, {0, 0}, 450, 800);
    ASSERT_FALSE(plan.whole);
    ASSERT_EQ(plan.clips.size(), 2u) << "the gear and the finger are far apart";
    for (const PixelRect& clip : plan.clips) EXPECT_LT(clip.w * clip.h, 260 * 260);
}

TEST(RedrawPlan, APartCuttingIntoAClipTakesAllOfIt) {
    // A scrolled list's row inside its panel's clip; an unclipped badge far from it, and one inside it.
    DrawItem row;
    row.dst = {100, 300, 500, 80};
    row.clipped = true;
    row.clip = {80, 200, 560, 400};
    DrawItem badge;
    badge.dst = {620, 1100, 40, 40};
    DrawList list;
    list.items = {row, badge};
    RedrawPlan plan =
        RedrawPlan::For(Parts({{90, 350, 40, 40}, {600, 1090, 70, 70}}), list, true, kW, kH, 0.625f, {0, 0}, 450, 800);
    ASSERT_FALSE(plan.whole);
    ASSERT_EQ(plan.clips.size(), 2u);
    EXPECT_EQ(plan.clips[0], (PixelRect{79, 199, 562, 402})) << "all of the clip, 80..640 × 200..600";
    EXPECT_EQ(plan.clips[1], (PixelRect{599, 1089, 72, 72})) << "touches no clipped item";
    // A part inside the clip but away from the row's bounds draws nothing of it: it stays as small.
    RedrawPlan away = RedrawPlan::For(Parts({{400, 500, 20, 20}}), list, true, kW, kH, 0.625f, {0, 0}, 450, 800);
    EXPECT_EQ(away.clips[0], (PixelRect{399, 499, 22, 22}));
}

TEST(RedrawPlan, APartGrownOverABigClipCanMakeTheFrameWhole) {
    DrawItem row;
    row.dst = {0, 100, 720, 80};
    row.clipped = true;
    row.clip = {0, 0, 720, 1000};  // most of the screen
    DrawList list;
    list.items = {row};
    ExpectWhole(RedrawPlan::For(Parts({{10, 90, 30, 30}}), list, true, kW, kH, 0.625f, {0, 0}, 450, 800), 450, 800);
}

}  // namespace
