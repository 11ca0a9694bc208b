// A scrolling panel: drags move its content within bounds, and what it holds is drawn only inside it.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/VerticalLayout.h"
#include "support/ScriptedInput.h"
#include "support/TestScene.h"

namespace {

using engine::RectTransform;
using engine::ScrollRect;

// Checks scrolling, clipping and text wrapping through two fixtures and one plain test.
// ScrollRectTest uses a centred viewport over one tall image and queues pointer events by hand,
// one per frame. ScrollListTest puts ten buttons in a layout column and plays scripted gestures,
// recording each click to tell a tap from a drag. Both build their scene in SetUp and step a frame
// before the test body, and offsets grow as the pointer moves up.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.AddComponent<engine::Canvas>();
        auto& root = canvas.AddComponent<RectTransform>();
        root.anchor = root.pivot = {0, 0};
        root.size = {720, 1280};
        auto& view = viewport.AddComponent<RectTransform>();
        view.size = {400, 300};  // centred: x 160..560, y 490..790
        scroll = &viewport.AddComponent<ScrollRect>();
        auto& body = content.AddComponent<RectTransform>();
        body.size = {400, 1000};
        content.AddComponent<engine::Image>();
        scroll->content = &body;
        e.Step();
    }
    // Press, move and release each get their own frame, so the whole distance arrives in a single
    // move. y grows downwards: a negative dy drags up and raises the offset.
    void Drag(engine::Vec2 from, float dy) {
        e.pointer().QueuePress(from);
        e.Step();
        e.pointer().QueueMove({from.x, from.y + dy});
        e.Step();
        e.pointer().QueueRelease({from.x, from.y + dy});
        e.Step();
    }

    engine::Engine e;
    // Members are initialised in declaration order, so the engine must come before the scene, and
    // each object after its parent. The references refer to objects of the scene loaded into e.
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    engine::GameObject& viewport = canvas.CreateChild("Viewport");
    engine::GameObject& content = viewport.CreateChild("Content");
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingUpScrollsWithinTheContentsHeight) {
    // The furthest offset is content height less viewport height: 1000 - 300 = 700.
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 700);
    Drag({360, 700}, -200);
    EXPECT_FLOAT_EQ(scroll->offset(), 200);
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->CanvasRect().y, 490 - 200);
    // From 200, another 900 would make 1100, which is held at 700; the later drag down by 2000 is
    // held at 0.
    Drag({360, 700}, -900);
    EXPECT_FLOAT_EQ(scroll->offset(), 700) << "no further than the end";
    Drag({360, 500}, 2000);
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "no further than the top";
}

TEST_F(ScrollRectTest, ADragStartedOutsideScrollsNothing) {
    // y 100 lies above the viewport, which covers 490 to 790.
    Drag({360, 100}, -200);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollRectTest, WhatItHoldsIsDrawnClippedToIt) {
    engine::DrawList list = engine::Renderer::Build(e.mainCamera(), e.Scenes());
    ASSERT_FALSE(list.items.empty());
    // The content's image is the only image in this scene, so it is looked for as the last item
    // drawn.
    const engine::DrawItem& body = list.items.back();
    ASSERT_TRUE(body.clipped);
    EXPECT_FLOAT_EQ(body.clip.y, 490);
    EXPECT_FLOAT_EQ(body.clip.h, 300);
    EXPECT_FLOAT_EQ(body.dst.h, 1000) << "the content keeps its size; the clip hides the rest";
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidthAndKeepsParagraphs) {
    // Each character counts as one unit, so widths are character counts: "the quick" is 9 and fits
    // in 10, while "the quick brown" is 15 and does not.
    auto measure = [](const std::string& line) { return static_cast<float>(line.size()); };
    EXPECT_EQ(engine::TextWrap::Wrap("the quick brown fox", 10, measure), "the quick\nbrown fox");
    EXPECT_EQ(engine::TextWrap::Wrap("one\n\ntwo three", 5, measure), "one\n\ntwo\nthree");
    EXPECT_EQ(engine::TextWrap::Wrap("extraordinary word", 5, measure), "extraordinary\nword")
        << "a word wider than the line stands alone";
    // Three newlines make four lines, the blank one included, yet an empty text counts as none.
    EXPECT_EQ(engine::TextWrap::LineCount("a\nb\n\nc"), 4);
    EXPECT_EQ(engine::TextWrap::LineCount(""), 0);
}

}  // namespace

// A list of buttons, as the lobby has: a drag scrolls, a tap presses, a drag begun on a button presses nothing.
namespace {

// A 400-pixel window at the top of the screen over a column of ten 100-pixel rows, each a button.
class ScrollListTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::LoadScene(e, [this](engine::Scene& s) { Build(s); });
        e.Step();
    }
    void Build(engine::Scene& s) {
        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& root = canvas.AddComponent<engine::RectTransform>();
        root.anchor = root.pivot = {0, 0};
        root.size = {720, 1280};
        engine::GameObject& view = canvas.CreateChild("View");
        auto& viewRect = view.AddComponent<engine::RectTransform>();
        viewRect.anchor = viewRect.pivot = {0, 0};
        viewRect.size = {720, 400};
        scroll = &view.AddComponent<engine::ScrollRect>();
        engine::GameObject& content = view.CreateChild("Content");
        auto& contentRect = content.AddComponent<engine::RectTransform>();
        contentRect.anchor = contentRect.pivot = {0.5f, 0};
        // The height of 0 is only a start: the rows come to 10 x 100 = 1000, and the tests below
        // expect the scroll range that follows from it.
        contentRect.size = {720, 0};
        content.AddComponent<engine::VerticalLayout>();
        scroll->content = &contentRect;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& row = content.CreateChild("Row");
            row.AddComponent<engine::RectTransform>().size = {600, 100};
            row.AddComponent<engine::Image>();
            // The row index is captured by value, so each button reports its own number rather
            // than the loop's last one.
            row.AddComponent<engine::Button>().onClick.Add([this, i] { clicked.push_back(i); });
        }
    }

    engine::Engine e;
    // Built from the engine, so it must be declared after it.
    testing_support::ScriptedInput input{e};
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, ADragUpShowsWhatLiesBelowAndPressesNothing) {
    input.script().Drag({360, 350}, {360, 150}, 12);
    // Runs a few frames more than the 12 given to the drag, so that the release is over before
    // dragging() is read.
    e.RunFrames(16);
    EXPECT_NEAR(scroll->offset(), 200, 1e-3);
    EXPECT_TRUE(clicked.empty()) << "the drag began on row 3 and must not press it";
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollListTest, ATapPressesTheRowUnderIt) {
    // The tap at 150 falls in row 1, which covers 100 to 200. After the scroll the same point is
    // 150 + 300 = 450 down the content, in row 4.
    input.Tap({360, 150});
    EXPECT_EQ(clicked, std::vector<int>{1});
    scroll->SetOffset(300);
    e.Step();
    input.Tap({360, 150});
    EXPECT_EQ(clicked, (std::vector<int>{1, 4})) << "scrolled by 300, the row at 150 is the fifth";
}

TEST_F(ScrollListTest, AWobbleShorterThanTheThresholdIsStillATap) {
    // The pointer moves 4 across and 8 down, about 8.9 pixels, and is let go at y 258, still
    // within row 2 (200 to 300).
    input.script().Press({360, 250}).MoveTo({364, 258}, 1).Release({364, 258}, 1);
    e.RunFrames(4);
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollListTest, TheListStopsAtBothEnds) {
    // Ten rows of 100 less the 400-pixel window: 1000 - 400 = 600.
    EXPECT_EQ(scroll->maxOffset(), 600);
    input.script().Drag({360, 100}, {360, 390}, 10);
    e.RunFrames(14);
    EXPECT_EQ(scroll->offset(), 0) << "already at the top";
    // One drag covers 380 pixels, short of the 600 to the end, so it takes several; four would
    // make 1520 and test the stop.
    for (int i = 0; i < 4; ++i) {
        input.script().Drag({360, 390}, {360, 10}, 10);
        e.RunFrames(14);
    }
    EXPECT_EQ(scroll->offset(), 600);
}

TEST_F(ScrollListTest, APressOutsideTheWindowDoesNotScroll) {
    // The press at y 700 is below the window, which ends at 400.
    input.script().Drag({360, 700}, {360, 500}, 10);
    e.RunFrames(14);
    EXPECT_EQ(scroll->offset(), 0);
}

}  // namespace
