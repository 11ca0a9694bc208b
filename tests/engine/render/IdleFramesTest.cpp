// What changed between two frames, and which frames are drawn when little or nothing changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/IdleFrames.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::FrameDamage;
using engine::IdleFrames;
using engine::Rect;

constexpr float kW = 720, kH = 1280;

// Everything but the place keeps its default, so a test sets just the field it is about.
DrawItem Box(Rect r) {
    DrawItem item;
    item.dst = r;
    return item;
}

// Tests change items by index: 1 is the gear, 2 the small box. Item 0 fills the screen, so a
// change to it would damage everything. Each call builds a new list, so two calls give equal
// contents in separate objects.
DrawList Screen() {
    DrawList list;
    list.items = {Box({0, 0, 720, 1280}), Box({300, 900, 100, 100}), Box({10, 10, 50, 50})};
    return list;
}

// Shared edges count as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(FrameDamage, TheSamePictureChangesNothing) {
    EXPECT_EQ(FrameDamage::Between(Screen(), Screen(), kW, kH).kind, FrameDamage::Kind::None);
}

TEST(FrameDamage, ChangesFarApartAreSeparateParts) {
    DrawList after = Screen();
    after.items[1].rotation = 10;  // the gear at the bottom
    after.items[2].dst.y += 5;     // the box at the top left
    FrameDamage d = FrameDamage::Between(Screen(), after, kW, kH);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    ASSERT_EQ(d.parts.rects().size(), 2u);
    // Before the margin the gear's part is about 116 px square and the box's 50 by 55, some 16,200
    // square px together. The common box spans roughly 398 by 998, so the parts are about 4% of
    // it.
    EXPECT_LT(d.parts.Area(), 0.05f * d.area.w * d.area.h) << "the common box is mostly still";
    for (const Rect& r : d.parts.rects()) EXPECT_TRUE(Inside(r, d.area));
}

TEST(FrameDamage, ATurningGearDamagesWhereItSweeps) {
    DrawList after = Screen();
    after.items[1].rotation = 45;
    FrameDamage d = FrameDamage::Between(Screen(), after, kW, kH);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    EXPECT_EQ(d.changed, 1u);
    // Turned by 45 degrees the square reaches about 20.7 px past each side.
    EXPECT_TRUE(Inside({279.3f, 879.3f, 141.4f, 141.4f}, d.area)) << d.area.x << "," << d.area.y << " " << d.area.w;
    // The turned square's box is 141.4 px a side, about 20,000 of the screen's 921,600 square px
    // or 2.2%. The limit leaves some room for the margin but not for a much larger claim.
    EXPECT_LT(d.Share(kW, kH), 0.03f);
}

// A picture's box turned about its centre, against the circle its pixels reach: a 200 px square turned by
// 45 degrees spans 283 px, a round picture inside it 200 whatever the angle.
TEST(FrameDamage, ATurnedPictureClaimsNoMoreThanTheCircleItsPixelsReach) {
    struct Case {
        const char* name;
        DrawItem::Kind kind;
        // reach is a share of the picture's half-diagonal. For a 200 px square the circle is reach
        // × 282.84 px across: 0.5 gives 141.42, and one over the root of two gives 200.
        float rotation, reach, side;  // side: of the bounds before the margin
    };
    const float turnedBox = 200 * std::sqrt(2.0f);
    // A turned square's box has a side of w·cos + w·sin, here 200 × (0.9962 + 0.0872) = 216.7.
    const float turnedLittle = 200 * (std::cos(0.0872665f) + std::sin(0.0872665f));  // by 5 degrees
    // The smaller of turned box and circle wins. At 10 degrees the box is 231.7 and a reach of 0.5
    // gives 141.42, so the circle is used; at 5 degrees a full reach gives 282.8, so the box is. A
    // NaN or a reach of 3 ends at the box, and an unturned sprite keeps its 200 although its reach
    // would give less.
    for (const Case& c : {
             Case{"round", DrawItem::Kind::Sprite, 45, 1 / std::sqrt(2.0f), 200},
             Case{"reach smaller than the box turned a little", DrawItem::Kind::Sprite, 10, 0.5f, 141.42f},
             Case{"box smaller than the reach", DrawItem::Kind::Sprite, 5, 1, turnedLittle},
             Case{"not made yet", DrawItem::Kind::Sprite, 45, 1, turnedBox},
             Case{"nothing visible", DrawItem::Kind::Sprite, 45, 0, 0},
             Case{"reach that makes no sense", DrawItem::Kind::Sprite, 45, std::nanf(""), turnedBox},
             Case{"reach past the corners", DrawItem::Kind::Sprite, 45, 3, turnedBox},
             Case{"a shape has no pixels to measure", DrawItem::Kind::Rect, 45, 0.5f, turnedBox},
             Case{"not turned", DrawItem::Kind::Sprite, 0, 0.5f, 200},
         }) {
        DrawItem item = Box({100, 300, 200, 200});
        item.kind = c.kind;
        item.rotation = c.rotation;
        engine::PictureReach reach = [&](const DrawItem&) { return c.reach; };
        Rect r = FrameDamage::Bounds(item, reach);
        float m = FrameDamage::kMargin;
        EXPECT_NEAR(r.w, c.side + 2 * m, 0.01f) << c.name;
        EXPECT_NEAR(r.h, c.side + 2 * m, 0.01f) << c.name;
        EXPECT_NEAR(r.x + r.w / 2, 200, 0.01f) << c.name << ": about the centre";
        EXPECT_NEAR(r.y + r.h / 2, 400, 0.01f) << c.name << ": about the centre";
    }
}

TEST(FrameDamage, ATurningRoundPictureDamagesItsCircleBothBeforeAndAfter) {
    DrawItem gear = Box({100, 300, 200, 200});
    gear.kind = DrawItem::Kind::Sprite;
    gear.rotation = 30;
    DrawList before, after;
    before.items = {gear};
    gear.rotation = 40;
    after.items = {gear};
    std::vector<float> asked;
    // Notes the rotation of each item asked about, which tells the old state from the new one and
    // shows any extra call.
    engine::PictureReach reach = [&](const DrawItem& item) {
        asked.push_back(item.rotation);
        return 0.7f;
    };
    FrameDamage d = FrameDamage::Between(before, after, kW, kH, reach);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    EXPECT_EQ(asked, (std::vector<float>{30, 40})) << "the picture as it was drawn and as it will be";
    // Both frames turn about the same centre, so their circles coincide and the union is no larger
    // than one of them: 0.7 × 282.84, about 198 px, plus the margin on both sides.
    float side = 0.7f * 200 * std::sqrt(2.0f) + 2 * FrameDamage::kMargin;
    EXPECT_NEAR(d.area.w, side, 0.01f);
    EXPECT_NEAR(d.area.h, side, 0.01f);
    FrameDamage boxes = FrameDamage::Between(before, after, kW, kH);
    // At 30 degrees the box is 273.2 px wide and at 40 degrees 281.7, both well above the circle's
    // 198.
    EXPECT_GT(boxes.area.w, 270.0f) << "without the reach, the turned boxes";
}

TEST(FrameDamage, AMoveDamagesBothWhereItWasAndWhereItIs) {
    DrawList after = Screen();
    after.items[2].dst.x = 600;
    FrameDamage d = FrameDamage::Between(Screen(), after, kW, kH);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    // The common area is checked and not the parts, since the two places lie 540 px apart and need
    // not share one.
    EXPECT_TRUE(Inside({10, 10, 50, 50}, d.area));
    EXPECT_TRUE(Inside({600, 10, 50, 50}, d.area));
}

TEST(FrameDamage, ItemsComingAndGoingAreDamage) {
    DrawList more = Screen();
    more.items.push_back(Box({500, 500, 20, 20}));
    FrameDamage added = FrameDamage::Between(Screen(), more, kW, kH);
    ASSERT_EQ(added.kind, FrameDamage::Kind::Part);
    EXPECT_EQ(added.changed, 1u);
    EXPECT_TRUE(Inside({500, 500, 20, 20}, added.area));
    // The same lists the other way round: an item that is gone damages the place it had in the old
    // frame.
    FrameDamage removed = FrameDamage::Between(more, Screen(), kW, kH);
    ASSERT_EQ(removed.kind, FrameDamage::Kind::Part);
    EXPECT_TRUE(Inside({500, 500, 20, 20}, removed.area));
}

TEST(FrameDamage, ChangesOffTheScreenOrOutsideTheirClipDoNotShow) {
    DrawList before = Screen(), after = Screen();
    before.items.push_back(Box({800, 100, 50, 50}));  // waiting to slide in
    after.items.push_back(Box({900, 100, 50, 50}));
    // Both boxes start right of the screen's 720 px, so the move between them cannot be seen.
    EXPECT_EQ(FrameDamage::Between(before, after, kW, kH).kind, FrameDamage::Kind::None);

    DrawItem row = Box({100, 100, 50, 50});
    row.clipped = true;
    row.clip = {0, 200, 720, 400};  // a scrolled list's row above the panel
    before.items.push_back(row);
    row.dst.y = 120;
    // The row covers 100 to 150 and then 120 to 170, both above the clip's top at 200. It does lie
    // on the screen, so it is the clip alone that hides this move. The pair from the first half
    // stays in the lists.
    after.items.push_back(row);
    EXPECT_EQ(FrameDamage::Between(before, after, kW, kH).kind, FrameDamage::Kind::None);
}

TEST(FrameDamage, WorldTextWithoutABoxIsDamagedByItsWidth) {
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    // With no width, the rectangle by itself would cover nothing. The width has to come from the
    // text: 90 px centred on 360 runs from 315 to 405.
    label.dst = {360, 600, 0, 30};  // anchored at a point, centred
    label.fontSize = 30;
    label.text = "x1.00";
    DrawList before, after;
    before.items = {label};
    label.text = "x1.25";
    after.items = {label};
    FrameDamage d = FrameDamage::Between(before, after, kW, kH);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    // Five characters of 30 px text are about 90 px wide, either side of the anchor.
    EXPECT_TRUE(Inside({315, 600, 90, 30}, d.area)) << d.area.x << " " << d.area.w;
}

TEST(FrameDamage, OnlyColourChangesTheWindowCanShowAreDamage) {
    // The yardstick is one step of an 8-bit channel, 1/255. A change of 0.0005 is about an eighth
    // of a step, and an alpha of 0.001 about a quarter, which rounds to nothing whatever the
    // colour beside it does.
    struct Case {
        const char* name;
        engine::Color before, after;
        bool changed;
    };
    const engine::Color orange{0.86f, 0.62f, 0.3f, 1};
    for (const Case& c : {
             // A label faded out by a tween that keeps easing towards nothing.
             Case{"fading below a step", {0.6f, 1, 0.65f, 4.4e-6f}, {0.6f, 1, 0.65f, 4.1e-6f}, false},
             Case{"invisible in any colour", {1, 0, 0, 0.001f}, {0, 0, 1, 0}, false},
             Case{"less than a step", orange, {0.86f + 0.0005f, 0.62f, 0.3f, 1}, false},
             Case{"one step", orange, {0.86f + 1 / 255.0f, 0.62f, 0.3f, 1}, true},
             Case{"fading in", {1, 1, 1, 0}, {1, 1, 1, 2 / 255.0f}, true},
         }) {
        DrawList before = Screen(), after = Screen();
        before.items[2].color = c.before;
        after.items[2].color = c.after;
        FrameDamage d = FrameDamage::Between(before, after, kW, kH);
        EXPECT_EQ(d.kind, c.changed ? FrameDamage::Kind::Part : FrameDamage::Kind::None) << c.name;
    }
}

TEST(FrameDamage, AnItemFadingOutDamagesOnlyWhereItWasVisible) {
    DrawList before = Screen(), after = Screen();
    before.items.push_back(Box({400, 100, 50, 50}));
    DrawItem gone = Box({0, 1200, 700, 50});  // invisible before and after: moves nothing on the screen
    gone.color.a = 0;
    before.items.push_back(gone);
    // Items are pushed in the same order on both sides, so index 3 is the fading box and index 4
    // the invisible one in each list.
    after.items.push_back(before.items[3]);
    after.items[3].color.a = 0;
    gone.dst.y = 0;
    after.items.push_back(gone);
    FrameDamage d = FrameDamage::Between(before, after, kW, kH);
    ASSERT_EQ(d.kind, FrameDamage::Kind::Part);
    ASSERT_EQ(d.parts.rects().size(), 1u);
    EXPECT_TRUE(Inside({400, 100, 50, 50}, d.parts.rects()[0]));
    // The fading box is 2,500 square px before the margin. The invisible strip is 35,000 in either
    // place, so counting it even once would go far over this limit.
    EXPECT_LT(d.parts.Area(), 60.0f * 60.0f);
}

TEST(FrameDamage, ANewClearColourIsTheWholeScreen) {
    DrawList after = Screen();
    // The whole screen counts as changed although the first item's box covers all of it.
    after.clear = {1, 0, 0, 1};
    FrameDamage d = FrameDamage::Between(Screen(), after, kW, kH);
    EXPECT_EQ(d.kind, FrameDamage::Kind::Whole);
    EXPECT_EQ(d.Share(kW, kH), 1.0f);
}

// A band across the full width whose height is the wanted share of the screen. Two changed items
// are few enough to count as quiet, and parts stays empty.
FrameDamage Part(float share) {
    FrameDamage d;
    d.kind = FrameDamage::Kind::Part;
    d.area = {0, 0, kW, kH * share};
    d.changed = 2;
    return d;
}

FrameDamage ManyItems() {
    FrameDamage d = Part(0.1f);
    // The area is kept at a tenth of the screen so that the number of items, not the size, is what
    // makes this frame busy.
    d.changed = 20;  // a wave's walkers with their bars
    return d;
}

// Draws a second of frames at 60 a second; returns how many were drawn.
int DrawnInASecond(IdleFrames& idle, const FrameDamage& damage, bool pointer) {
    int drawn = 0;
    // Each true adds one to the count. The clock starts at 10 and moves on by a sixtieth of a
    // second, so a caller's earlier frames must have times before 10.
    for (int i = 0; i < 60; ++i) drawn += idle.ShouldDraw(damage, damage.Share(kW, kH), 10 + i / 60.0, pointer, false);
    return drawn;
}

TEST(IdleFrames, TheFirstFrameAndAWindowThatLostItsPictureAreDrawn) {
    IdleFrames idle;
    EXPECT_TRUE(idle.ShouldDraw(FrameDamage{}, 0, 0, false, false)) << "nothing on the window yet";
    // The same empty damage as above is now skipped, because the window already has a picture. The
    // last argument says that the picture was lost, and it forces a draw with nothing changed.
    EXPECT_FALSE(idle.ShouldDraw(FrameDamage{}, 0, 0.016, false, false));
    EXPECT_TRUE(idle.ShouldDraw(FrameDamage{}, 0, 0.033, false, true));
}

TEST(IdleFrames, AQuietScreenLetsTheLoopWaitForTheNextQuietFrame) {
    const double period = 1.0 / IdleFrames::kQuietFramesPerSecond;
    IdleFrames idle;
    idle.ShouldDraw(Part(1), 1, 10.0, false, false);
    EXPECT_EQ(idle.QuietWait(10.0), 0.0) << "the first frame is drawn whatever it shows";
    FrameDamage gear = Part(0.05f);
    // This draw at 10.04 sets the beat from which the waits below are counted. By 10.05, 10 ms of
    // the period have passed.
    ASSERT_TRUE(idle.ShouldDraw(gear, gear.Share(kW, kH), 10.04, false, false));
    EXPECT_NEAR(idle.QuietWait(10.05), period - 0.01, 1e-9);
    // Held back a frame that came too soon: the wait runs to the beat of the last one drawn.
    ASSERT_FALSE(idle.ShouldDraw(gear, gear.Share(kW, kH), 10.056, false, false));
    // Counted from 10.04, 20 ms have passed. Had the frame held back at 10.056 moved the beat,
    // only 4 ms would have.
    EXPECT_NEAR(idle.QuietWait(10.06), period - 0.02, 1e-9);
    // Nothing changing at all (the lobby): still at most a quiet frame's wait, on the same beat.
    ASSERT_FALSE(idle.ShouldDraw(FrameDamage{}, 0, 12.0, false, false));
    // 1.96 s after the last draw many periods have gone by. The remainder of the division is how
    // far the current one has run, and what is left of it is the wait.
    EXPECT_NEAR(idle.QuietWait(12.0), period - std::fmod(12.0 - 10.04, period), 1e-9);
    EXPECT_LE(idle.QuietWait(12.0), period);
}

TEST(IdleFrames, ThePointerABusyScreenOrALostPictureKeepTheFullRate) {
    FrameDamage gear = Part(0.05f);
    struct Case {
        const char* name;
        FrameDamage damage;
        bool pointer, mustDraw;
    };
    // Each case differs from the quiet gear in one respect, and that alone must bring the wait
    // down to zero.
    for (const Case& c : {Case{"pointer", gear, true, false}, Case{"busy", ManyItems(), false, false},
                          Case{"large", Part(0.6f), false, false}, Case{"lost picture", gear, false, true}}) {
        IdleFrames idle;
        // Uses up the first frame, which is drawn regardless, so that the next call is judged on
        // its own damage.
        idle.ShouldDraw(Part(1), 1, 10.0, false, false);
        idle.ShouldDraw(c.damage, c.damage.Share(kW, kH), 10.05, c.pointer, c.mustDraw);
        EXPECT_EQ(idle.QuietWait(10.06), 0.0) << c.name;
    }
}

struct RateCase {
    const char* name;
    FrameDamage damage;
    bool pointer;
    int drawn;  // of 60 frames
};
// GoogleTest finds this by its argument type and prints the case's name in a failure instead of
// the struct's raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class IdleFramesRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(IdleFramesRateTest, DrawsWhatTheLookNeeds) {
    const RateCase& c = GetParam();
    IdleFrames idle;
    // Without this the unconditional first draw would fall into the counted second, and
    // NothingChanges would give 1 instead of 0. At 9.9 it comes before the 10 at which counting
    // starts.
    idle.ShouldDraw(Part(1), 1, 9.9, false, false);  // something on the window already
    EXPECT_EQ(DrawnInASecond(idle, c.damage, c.pointer), c.drawn);
}

// At 60 frames a second the quiet gear is drawn every other frame, hence 30; a pointer, a large
// area or many items bring back all 60. The names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(IdleFrames, IdleFramesRateTest,
                         ::testing::Values(RateCase{"NothingChanges", FrameDamage{}, false, 0},
                                           RateCase{"OnlyTheMainGearTurns", Part(0.05f), false, 30},
                                           RateCase{"TheGearTurnsUnderAFinger", Part(0.05f), true, 60},
                                           RateCase{"MuchOfTheScreenMoves", Part(0.6f), false, 60},
                                           RateCase{"ManySmallThingsMove", ManyItems(), false, 60},
                                           RateCase{"TheWholeScreenChanges", Part(1), false, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
