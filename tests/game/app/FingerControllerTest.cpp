// The finger as the pointer moves: travel since the press, and nothing after the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "game/app/FingerController.h"
#include "support/TestScene.h"

namespace {

using engine::Vec2;
using game::FingerController;

// What the pointer does in one frame. Hold queues nothing and just lets the frame pass, so its
// position is ignored.
struct Step {
    enum Kind { Press, Move, Release, Hold } kind;
    Vec2 at;
};

// The travel and pressed fields are what the finger reports after the last step; downs and ups
// count the events of the whole run.
struct TravelCase {
    const char* name;
    std::vector<Step> steps;  // one frame each
    float horizontal, vertical;
    bool pressed;
    int downs, ups;
};

class FingerTravelTest : public ::testing::TestWithParam<TravelCase> {};

// Travel is measured from the press, not from the previous frame. In DragInSeveralFrames the press
// is at (100, 200) and the last move at (130, 170), which gives 30 and -30; the last move alone
// would give 20 and -20.
TEST_P(FingerTravelTest, ReportsTheTravelSinceThePress) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& finger = scene.CreateObject("Finger").AddComponent<FingerController>();
    int downs = 0, ups = 0;
    finger.OnFingerDown.Add([&] { ++downs; });
    finger.OnFingerUp.Add([&] { ++ups; });
    // One frame goes by before any input is queued, so the steps start on a component that is
    // already running.
    e.Step();
    for (const Step& s : GetParam().steps) {
        if (s.kind == Step::Press) e.pointer().QueuePress(s.at);
        if (s.kind == Step::Move) e.pointer().QueueMove(s.at);
        if (s.kind == Step::Release) e.pointer().QueueRelease(s.at);
        e.Step();
    }
    EXPECT_FLOAT_EQ(finger.Horizontal(), GetParam().horizontal);
    EXPECT_FLOAT_EQ(finger.Vertical(), GetParam().vertical);
    EXPECT_EQ(finger.IsPressed(), GetParam().pressed);
    EXPECT_EQ(downs, GetParam().downs);
    EXPECT_EQ(ups, GetParam().ups);
}

// ANewPressStartsFromNothing ends at 290 - 300 = -10: neither the first drag's 50 nor its starting
// point at 100 may carry over. NoPressNoTravel moves the pointer without a press, which must give
// neither travel nor events.
INSTANTIATE_TEST_SUITE_P(
    Drags, FingerTravelTest,
    ::testing::Values(
        TravelCase{"DragThirtyRight", {{Step::Press, {100, 200}}, {Step::Move, {130, 200}}}, 30, 0, true, 1, 0},
        TravelCase{"DragInSeveralFrames",
                   {{Step::Press, {100, 200}}, {Step::Move, {110, 190}}, {Step::Hold, {}}, {Step::Move, {130, 170}}},
                   30,
                   -30,
                   true,
                   1,
                   0},
        TravelCase{"NothingAfterTheRelease",
                   {{Step::Press, {100, 200}}, {Step::Move, {150, 260}}, {Step::Release, {150, 260}}},
                   0,
                   0,
                   false,
                   1,
                   1},
        TravelCase{"ANewPressStartsFromNothing",
                   {{Step::Press, {100, 200}},
                    {Step::Move, {150, 200}},
                    {Step::Release, {150, 200}},
                    {Step::Press, {300, 300}},
                    {Step::Move, {290, 300}}},
                   -10,
                   0,
                   true,
                   2,
                   1},
        TravelCase{"NoPressNoTravel", {{Step::Move, {150, 200}}, {Step::Hold, {}}}, 0, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Press and release are queued before the same Step, so no frame ends with the pointer down. A
// finger that only compared the pointer's state from frame to frame would miss the tap and raise
// no event.
TEST(FingerController, ATapWithinOneFrameGoesDownAndUp) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& finger = scene.CreateObject("Finger").AddComponent<FingerController>();
    int ups = 0;
    finger.OnFingerUp.Add([&] { ++ups; });
    e.Step();
    e.pointer().QueuePress({10, 10});
    e.pointer().QueueRelease({10, 10});
    e.Step();
    EXPECT_FALSE(finger.IsPressed());
    EXPECT_EQ(ups, 1);
}

}  // namespace
