/*
 * Drives the interface controls through scripted taps and checks which button receives the click.
 * The fixture builds canvases that match the screen, so positions on them are screen pixels, and
 * each button counts its clicks into an integer owned by the test. Tests then tap, or step frame
 * by frame to change a button between press and release, and compare the counts. Sliders are
 * checked at the end on their own, without an engine or scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/ScriptedInput.h"
#include "support/TestScene.h"

namespace {

using engine::Vec2;

// A full-screen canvas and controls placed on it in logical pixels (origin top left).
class InterfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }

    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
        engine::GameObject& obj = scene->CreateObject(name);
        obj.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        // Anchor and pivot at the top left with the size of the screen make the canvas cover it
        // exactly, so child positions equal input positions.
        auto& rt = obj.AddComponent<engine::RectTransform>();
        rt.anchor = {0, 0};
        rt.pivot = {0, 0};
        rt.size = {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
        return obj;
    }

    // A button centred at `centre`, counting its clicks.
    engine::Button& MakeButton(engine::GameObject& canvas, Vec2 centre, Vec2 size, int* clicks) {
        engine::GameObject& obj = canvas.CreateChild("button");
        auto& rt = obj.AddComponent<engine::RectTransform>();
        // The pivot keeps its default, which puts the middle of the rectangle at `centre`: kCentre
        // with kSize covers x 150 to 250 and y 275 to 325.
        rt.anchor = {0, 0};
        rt.size = size;
        rt.SetAnchoredPosition(centre);
        obj.AddComponent<engine::Image>();
        auto& button = obj.AddComponent<engine::Button>();
        // The handler keeps the pointer, so the counter has to outlive the last tap.
        button.onClick.Add([clicks] { ++*clicks; });
        return button;
    }

    // Members are built in this order, and `input` is constructed from the engine, so the engine
    // has to come first.
    engine::Engine e;
    engine::Scene* scene = nullptr;
    testing_support::ScriptedInput input{e};
};

constexpr Vec2 kCentre{200, 300};
constexpr Vec2 kSize{100, 50};
constexpr Vec2 kInside{240, 320};   // near the lower right corner
constexpr Vec2 kOutside{260, 300};  // just right of the button

struct PressCase {
    const char* name;
    Vec2 press;
    Vec2 release;
    bool interactable;
    int clicks;
};
// Test names in listings show the case, not its bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonPressTest : public InterfaceTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, ClicksOnlyForAPressAndReleaseInsideWhileInteractable) {
    const PressCase& c = GetParam();
    int clicks = 0;
    engine::Button& button = MakeButton(MakeCanvas("canvas", 0), kCentre, kSize, &clicks);
    button.interactable = c.interactable;
    // The press and the release may lie at different points; the click needs both on the button.
    input.Tap(c.press, c.release);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button.isPressed());
}

// The edge case presses on the top left corner (150, 275) and releases on the bottom right (250,
// 325): points exactly on the border count as inside at both ends.
INSTANTIATE_TEST_SUITE_P(Button, ButtonPressTest,
                         ::testing::Values(PressCase{"PressAndReleaseInside", kCentre, kInside, true, 1},
                                           PressCase{"ReleasedOutside", kCentre, kOutside, true, 0},
                                           PressCase{"PressedOutsideReleasedInside", kOutside, kCentre, true,
                                                     0},
                                           PressCase{"NotInteractable", kCentre, kCentre, false, 0},
                                           PressCase{"OnTheEdge", Vec2{150, 275}, Vec2{250, 325}, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, AButtonMadeUninteractableWhileHeldDoesNotClick) {
    int clicks = 0;
    engine::Button& button = MakeButton(MakeCanvas("canvas", 0), kCentre, kSize, &clicks);
    // The release comes one frame after the press, so the first step leaves the button held and
    // the test can change it before the second.
    input.script().Press(kCentre).Release(kCentre, 1);
    e.Step();
    EXPECT_TRUE(button.isPressed());
    // Without this change the release at the same point would click, so the state at release
    // counts and not just the one at press.
    button.interactable = false;
    e.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, AButtonHiddenWhileHeldDoesNotClick) {
    int clicks = 0;
    engine::Button& button = MakeButton(MakeCanvas("canvas", 0), kCentre, kSize, &clicks);
    input.script().Press(kCentre).Release(kCentre, 1);
    e.Step();
    // Hiding the object has the same effect as making the button uninteractable: the pending press
    // is dropped.
    button.gameObject().SetActive(false);
    e.Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, AHiddenButtonTakesNoPress) {
    int clicks = 0;
    engine::Button& button = MakeButton(MakeCanvas("canvas", 0), kCentre, kSize, &clicks);
    button.gameObject().SetActive(false);
    input.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, TwoTapsClickTwice) {
    int clicks = 0;
    MakeButton(MakeCanvas("canvas", 0), kCentre, kSize, &clicks);
    // The second tap shows that the first leaves no pressed state behind that would swallow it.
    input.Tap(kCentre);
    input.Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InterfaceTest, ALabelOnTopDoesNotCatchThePressButAPanelDoes) {
    int clicks = 0;
    engine::GameObject& canvas = MakeCanvas("canvas", 0);
    MakeButton(canvas, kCentre, kSize, &clicks);
    // Created after the button under the same canvas, the caption is drawn over it at the same
    // point.
    engine::GameObject& caption = canvas.CreateChild("caption");
    auto& captionRect = caption.AddComponent<engine::RectTransform>();
    captionRect.anchor = {0, 0};
    captionRect.SetAnchoredPosition(kCentre);
    caption.AddComponent<engine::Label>().text = "Go";
    input.Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "labels let presses through";

    // The panel lies on top in the same way but carries an image, so the tap stops there and the
    // count stays at 1.
    engine::GameObject& panel = canvas.CreateChild("panel");
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.anchor = {0, 0};
    panelRect.SetAnchoredPosition(kCentre);
    panel.AddComponent<engine::Image>();
    input.Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "an image drawn over the button takes the press";
}

struct SortCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    int firstClicks;  // the canvas drawn on top takes the press
};
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasSortTest : public InterfaceTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(CanvasSortTest, TheCanvasDrawnOnTopTakesThePress) {
    const SortCase& c = GetParam();
    int first = 0, second = 0;
    MakeButton(MakeCanvas("first", c.firstOrder), kCentre, kSize, &first);
    MakeButton(MakeCanvas("second", c.secondOrder), kCentre, kSize, &second);
    input.Tap(kCentre);
    EXPECT_EQ(first, c.firstClicks);
    // Exactly one of the two overlapping buttons gets the click, so the counts add up to 1.
    EXPECT_EQ(second, 1 - c.firstClicks);
}

// The higher order is on top, also below zero: -3 beats -5, so the first canvas takes the press.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasSortTest,
                         ::testing::Values(SortCase{"SecondHigher", 0, 1, 0},
                                           SortCase{"FirstHigher", 1, 0, 1},
                                           SortCase{"NegativeOrder", -3, -5, 1},
                                           // Equal orders draw in scene order, the later canvas on top.
                                           SortCase{"EqualOrders", 2, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterfaceTest, AHiddenCanvasOnTopLetsThePressThrough) {
    int below = 0, above = 0;
    MakeButton(MakeCanvas("below", 0), kCentre, kSize, &below);
    engine::GameObject& top = MakeCanvas("above", 10);
    MakeButton(top, kCentre, kSize, &above);
    // Hiding the canvas takes its button out as well, so an order of 10 no longer matters and the
    // press reaches the canvas below.
    top.SetActive(false);
    input.Tap(kCentre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
}

TEST_F(InterfaceTest, ControlsAnchoredToTheirParentFollowIt) {
    int clicks = 0;
    engine::GameObject& canvas = MakeCanvas("canvas", 0);
    engine::GameObject& panel = canvas.CreateChild("panel");
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.anchor = {0.5f, 1.0f};  // bottom centre of the screen
    panelRect.pivot = {0.5f, 1.0f};
    panelRect.size = {400, 200};
    // A button at the panel's top left corner: the panel spans x 160..560, y 1080..1280.
    MakeButton(panel, {50, 25}, kSize, &clicks);
    // The button is centred at (210, 1105) on the screen and spans x 160 to 260 and y 1080 to
    // 1130, so this tap hits it.
    input.Tap({200, 1100});
    EXPECT_EQ(clicks, 1);
    // This is where the button would be if its position were counted from the screen corner, so
    // the tap must miss.
    input.Tap({50, 25});
    EXPECT_EQ(clicks, 1);
}

struct SliderCase {
    float minValue, maxValue, set;
    float value, normalized;
};

class SliderValueTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValueTest, ClampsIntoItsRangeAndNormalises) {
    const SliderCase& c = GetParam();
    engine::Slider slider;
    // The range is set before the value, because setting clamps against the limits in force.
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), c.normalized);
}

// Values outside the range stick to the nearer limit, so 1.5 becomes 1 and 0 becomes 10 in 10 to
// 20. The normalised value is the share of the range covered: 15 in 10 to 20 gives 5 / 10 = 0.5.
// For 5 to 5 that would divide by zero, and 0 is expected instead.
INSTANTIATE_TEST_SUITE_P(Slider, SliderValueTest,
                         ::testing::Values(SliderCase{0, 1, 0.9f, 0.9f, 0.9f}, SliderCase{0, 1, 1.5f, 1, 1},
                                           SliderCase{0, 1, -0.2f, 0, 0}, SliderCase{10, 20, 15, 15, 0.5f},
                                           SliderCase{10, 20, 0, 10, 0},
                                           SliderCase{5, 5, 5, 5, 0}));  // an empty range shows nothing

}  // namespace
