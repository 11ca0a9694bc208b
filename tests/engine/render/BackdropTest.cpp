// The still backdrop: which leading items may be composed, and when the texture is made, reused or skipped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Backdrop.h"

namespace {

using engine::Backdrop;
using engine::DrawItem;
using engine::DrawList;

// The baseline item, which LeadingLength accepts; the builders below change one property of it, so
// a differing result points to that property. x only serves to tell items in a list apart.
DrawItem Still(float x = 0) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.dst = {x, 0, 100, 100};
    item.backdrop = true;
    return item;
}

DrawItem Rotated() {
    DrawItem item = Still();
    item.rotation = 15;
    return item;
}

DrawItem Clipped() {
    DrawItem item = Still();
    item.clipped = true;
    item.clip = {0, 0, 10, 10};
    return item;
}

DrawItem Text() {
    DrawItem item = Still();
    item.kind = DrawItem::Kind::Text;
    item.text = "Hi";
    item.fontSize = 20;
    return item;
}

DrawItem Front() {
    DrawItem item = Still();
    item.backdrop = false;
    return item;
}

struct LengthCase {
    const char* name;
    std::vector<DrawItem> items;
    std::size_t expected;
};

// The expected number is the length of the unbroken run at the start of the list, not a count of
// the suitable items in it. A run of one is reported as 0: in "ClippedEndsIt" one still item comes
// before the clipped one, so the answer is 0 and not 1.
class BackdropLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BackdropLengthTest, CountsTheComposableItemsAtTheBack) {
    DrawList list;
    list.items = GetParam().items;
    EXPECT_EQ(Backdrop::LeadingLength(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackdropLengthTest,
    ::testing::Values(LengthCase{"Empty", {}, 0}, LengthCase{"OneIsNotWorthATexture", {Still()}, 0},
                      LengthCase{"AllStill", {Still(), Still(1), Still(2)}, 3},
                      LengthCase{"StopsAtTheFirstFrontItem", {Still(), Still(1), Front(), Still()}, 2},
                      LengthCase{"FrontFirstMeansNone", {Front(), Still(), Still()}, 0},
                      LengthCase{"RotatedEndsIt", {Still(), Still(1), Rotated(), Still()}, 2},
                      LengthCase{"ClippedEndsIt", {Still(), Clipped(), Still()}, 0},
                      LengthCase{"TextEndsIt", {Still(), Still(), Text()}, 2}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// One frame of a run: what it shows and what the backdrop should do with it.
struct Frame {
    float moved;  // x of the second item
    float scale;
    int targetW;
    Backdrop::Use expected;
    bool forgetBefore = false;
};

// The front item at the end holds LeadingLength to 2, and only the second item depends on the
// frame, so a single moved item has to be enough to count as a change.
DrawList ListFor(const Frame& f) {
    DrawList list;
    list.items = {Still(), Still(f.moved), Front()};
    return list;
}

TEST(BackdropTest, ComposesOnlyWhatHeldStillAndReusesItUntilSomethingChanges) {
    using Use = Backdrop::Use;
    // The rows are one sequence: each result depends on the rows before it. A look seen for the
    // first time is drawn Direct, its second frame in a row gives Compose, and Reuse follows from
    // the third. So x going 10, 11, 12, 12, 12 gives Direct, Direct, Compose, Reuse after the
    // first change.
    const std::vector<Frame> run = {
        {10, 1, 720, Use::Direct},   // nothing seen before
        {10, 1, 720, Use::Compose},  // the same twice: composed
        {10, 1, 720, Use::Reuse},
        {10, 1, 720, Use::Reuse},
        {11, 1, 720, Use::Direct},  // one item moved
        {12, 1, 720, Use::Direct},  // and keeps moving
        {12, 1, 720, Use::Compose},
        {12, 1, 720, Use::Reuse},
        {12, 0.625f, 450, Use::Direct},  // the window was resized
        {12, 0.625f, 450, Use::Compose},
        {12, 0.625f, 450, Use::Reuse},
        {12, 0.625f, 450, Use::Compose, true},  // the texture was lost: made again at once, it is still
        {12, 0.625f, 460, Use::Direct},         // the target grew though the scale did not
        {10, 1, 720, Use::Direct},              // back to the first look: the texture holds a later one
        {10, 1, 720, Use::Compose},
    };
    Backdrop backdrop;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const Frame& f = run[i];
        // Forget gives up the texture but not the memory of the last frame, which is why the row
        // that sets it expects Compose at once and not Direct.
        if (f.forgetBefore) backdrop.Forget();
        DrawList list = ListFor(f);
        EXPECT_EQ(backdrop.Next(list, Backdrop::LeadingLength(list), f.scale, f.targetW, 1280), f.expected)
            << "frame " << i;
    }
}

TEST(BackdropTest, AChangedPictureColourOrFillIsAChange) {
    Backdrop backdrop;
    DrawList list;
    list.items = {Still(), Still(5)};
    // The sprites differ in name and file only; their other values agree, so the swap can't be
    // noticed from the geometry.
    engine::Sprite a{"a", "a.svg", {1, 1}, {0.5f, 0.5f}}, b{"b", "b.svg", {1, 1}, {0.5f, 0.5f}};
    list.items[1].kind = DrawItem::Kind::Sprite;
    list.items[1].sprite = &a;
    auto next = [&] { return backdrop.Next(list, 2, 1, 720, 1280); };
    // Only primes the backdrop with a first sighting, so that the next call finds the same list
    // twice.
    next();
    ASSERT_EQ(next(), Backdrop::Use::Compose);
    ASSERT_EQ(next(), Backdrop::Use::Reuse);
    list.items[1].sprite = &b;
    EXPECT_EQ(next(), Backdrop::Use::Direct) << "another picture";
    EXPECT_EQ(next(), Backdrop::Use::Compose);
    list.items[0].color.a = 0.5f;
    EXPECT_EQ(next(), Backdrop::Use::Direct) << "another colour";
    EXPECT_EQ(next(), Backdrop::Use::Compose);
    list.items[0].fill = 0.5f;
    EXPECT_EQ(next(), Backdrop::Use::Direct) << "another fill";
    // The frame before was already Direct because of the new fill. Were the flip missed, this
    // would be the second equal frame and give Compose, so Direct still proves that the flip was
    // seen.
    list.items[0].flipX = true;
    EXPECT_EQ(next(), Backdrop::Use::Direct) << "flipped";
}

TEST(BackdropTest, NoBackdropDropsTheComposedOne) {
    Backdrop backdrop;
    DrawList list;
    list.items = {Still(), Still(5)};
    backdrop.Next(list, 2, 1, 720, 1280);
    ASSERT_EQ(backdrop.Next(list, 2, 1, 720, 1280), Backdrop::Use::Compose);
    // A length of 0 also wipes what was last seen, unlike Forget: the same two items then need two
    // frames again before they are composed.
    EXPECT_EQ(backdrop.Next(list, 0, 1, 720, 1280), Backdrop::Use::Direct);
    EXPECT_EQ(backdrop.Next(list, 2, 1, 720, 1280), Backdrop::Use::Direct) << "seen a frame ago with none";
    EXPECT_EQ(backdrop.Next(list, 2, 1, 720, 1280), Backdrop::Use::Compose);
}

}  // namespace
