// A scrolling panel: drags move its content within bounds, and what it holds is drawn only inside it.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextWrap.h"
#include "support/TestScene.h"

namespace {

using engine::RectTransform;
using engine::ScrollRect;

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
    void Drag(engine::Vec2 from, float dy) {
        e.pointer().QueuePress(from);
        e.Step();
        e.pointer().QueueMove({from.x, from.y + dy});
        e.Step();
        e.pointer().QueueRelease({from.x, from.y + dy});
        e.Step();
    }

    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    engine::GameObject& viewport = canvas.CreateChild("Viewport");
    engine::GameObject& content = viewport.CreateChild("Content");
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingUpScrollsWithinTheContentsHeight) {
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 700);
    Drag({360, 700}, -200);
    EXPECT_FLOAT_EQ(scroll->offset(), 200);
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->CanvasRect().y, 490 - 200);
    Drag({360, 700}, -900);
    EXPECT_FLOAT_EQ(scroll->offset(), 700) << "no further than the end";
    Drag({360, 500}, 2000);
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "no further than the top";
}

TEST_F(ScrollRectTest, ADragStartedOutsideScrollsNothing) {
    Drag({360, 100}, -200);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollRectTest, WhatItHoldsIsDrawnClippedToIt) {
    engine::DrawList list = engine::Renderer::Build(e.mainCamera(), e.Scenes());
    ASSERT_FALSE(list.items.empty());
    const engine::DrawItem& body = list.items.back();
    ASSERT_TRUE(body.clipped);
    EXPECT_FLOAT_EQ(body.clip.y, 490);
    EXPECT_FLOAT_EQ(body.clip.h, 300);
    EXPECT_FLOAT_EQ(body.dst.h, 1000) << "the content keeps its size; the clip hides the rest";
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidthAndKeepsParagraphs) {
    auto measure = [](const std::string& line) { return static_cast<float>(line.size()); };
    EXPECT_EQ(engine::TextWrap::Wrap("the quick brown fox", 10, measure), "the quick\nbrown fox");
    EXPECT_EQ(engine::TextWrap::Wrap("one\n\ntwo three", 5, measure), "one\n\ntwo\nthree");
    EXPECT_EQ(engine::TextWrap::Wrap("extraordinary word", 5, measure), "extraordinary\nword")
        << "a word wider than the line stands alone";
    EXPECT_EQ(engine::TextWrap::LineCount("a\nb\n\nc"), 4);
    EXPECT_EQ(engine::TextWrap::LineCount(""), 0);
}

}  // namespace
