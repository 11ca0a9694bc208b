/*
 * Checks coroutines started on a component: the frame in which each wait ends, and what stops a
 * routine early. A test starts one of the runner's routines, runs a number of frames and reads the
 * frame numbers it recorded and whether it reached its end. Waits follow scaled or unscaled time
 * at 1/60 s a frame. Stopping by handle, hiding or destroying the object ends a routine, while
 * disabling the component does not.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/core/Routine.h"
#include "support/TestScene.h"

namespace {

using engine::Routine;

// Owns the routines under test; each records the frame in which it got past each of its waits.
class Runner : public engine::Component {
  public:
    std::vector<long long> resumedAt;
    bool finished = false;
    engine::RoutineHandle victim = 0;

    Routine WaitSeconds(double seconds) {
        co_await engine::Wait(seconds);
        Mark();
        finished = true;
    }
    Routine WaitUnscaledSeconds(double seconds) {
        co_await engine::WaitUnscaled(seconds);
        Mark();
        finished = true;
    }
    // Marks once before the first wait and once after each, so a count of 3 leaves four marks.
    Routine NextFrames(int count) {
        Mark();
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame();
            Mark();
        }
        finished = true;
    }
    // Waits, then stops the routine held in `victim`.
    Routine StopVictimAfter(double seconds) {
        co_await engine::Wait(seconds);
        StopRoutine(victim);
        Mark();
    }
    Routine StopSelfAfterOneFrame() {
        co_await engine::NextFrame();
        // The routine is running while it is stopped, so the rest of this stretch still executes:
        // the next Mark counts, and the following wait is where it ends.
        StopRoutine(victim);  // `victim` is this routine's own handle
        Mark();
        co_await engine::NextFrame();
        finished = true;
    }

  private:
    void Mark() { resumedAt.push_back(time().frameCount); }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
        owner = &s.CreateObject("owner");
        runner = &owner->AddComponent<Runner>();
    }
    engine::Engine e;  // headless, 1/60 s a frame
    engine::GameObject* owner = nullptr;
    Runner* runner = nullptr;
};

struct ScaledWaitCase {
    const char* name;
    double seconds;
    float timeScale;
    int frames;  // the frame in which the routine resumes
};
// Test names in listings show the case, not its bytes.
void PrintTo(const ScaledWaitCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaledWaitTest : public RoutineTest, public ::testing::WithParamInterface<ScaledWaitCase> {};

TEST_P(ScaledWaitTest, ResumesInExactlyTheFrameItsTimeIsUp) {
    const ScaledWaitCase& c = GetParam();
    e.time().timeScale = c.timeScale;
    runner->StartRoutine(runner->WaitSeconds(c.seconds));
    // For the one-frame case this runs no frames at all, and shows that starting the routine does
    // not finish it.
    e.RunFrames(c.frames - 1);
    EXPECT_FALSE(runner->finished) << "resumed a frame early";
    e.Step();
    EXPECT_TRUE(runner->finished) << "did not resume in frame " << c.frames;
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{c.frames}));
}

// The frame count is seconds * 60 / timeScale, so 4 s at half speed take 480. The long case adds
// up 1800 steps, where a rounding error in the sum could shift the result by a frame.
INSTANTIATE_TEST_SUITE_P(Routine, ScaledWaitTest,
                         ::testing::Values(ScaledWaitCase{"FourSeconds", 4, 1.0f, 240},
                                           ScaledWaitCase{"HalfSpeed", 4, 0.5f, 480},
                                           ScaledWaitCase{"DoubleSpeed", 4, 2.0f, 120},
                                           ScaledWaitCase{"OneFrame", 1.0 / 60.0, 1.0f, 1},
                                           ScaledWaitCase{"LongWait", 30, 1.0f, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, TimeScaleChangedDuringAWaitStretchesTheRest) {
    runner->StartRoutine(runner->WaitSeconds(4));
    e.RunFrames(60);  // one second at full speed
    e.time().timeScale = 0.5f;
    e.RunFrames(359);  // three seconds at half speed take 360 frames
    EXPECT_FALSE(runner->finished);
    e.Step();
    // 60 frames at full speed and 360 at half speed make 420; time already waited is not rescaled.
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{420}));
}

TEST_F(RoutineTest, PausedTimeHoldsAScaledWaitButNotAnUnscaledOne) {
    e.time().timeScale = 0;
    auto& other = owner->AddComponent<Runner>();
    runner->StartRoutine(runner->WaitSeconds(1));
    other.StartRoutine(other.WaitUnscaledSeconds(1));
    e.RunFrames(600);
    EXPECT_FALSE(runner->finished);
    // At scale 0 the scaled wait gets nowhere in 600 frames, while the unscaled second is up in
    // frame 60.
    EXPECT_EQ(other.resumedAt, (std::vector<long long>{60}));
}

TEST_F(RoutineTest, NextFrameResumesOnceInEachFollowingFrame) {
    e.RunFrames(4);
    runner->StartRoutine(runner->NextFrames(3));
    // Runs past the third wait, so one resume too many would show.
    e.RunFrames(5);
    // The body runs at once up to its first wait, then once a frame.
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{4, 5, 6, 7}));
    EXPECT_TRUE(runner->finished);
}

TEST_F(RoutineTest, StoppedByItsHandleItNeverResumes) {
    engine::RoutineHandle h = runner->StartRoutine(runner->WaitSeconds(1));
    ASSERT_TRUE(e.routines().IsRunning(h));
    e.RunFrames(30);
    runner->StopRoutine(h);
    EXPECT_FALSE(e.routines().IsRunning(h));
    // Goes well past frame 60, when the stopped wait would have ended.
    e.RunFrames(120);
    EXPECT_FALSE(runner->finished);
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthersOfItsOwner) {
    engine::RoutineHandle first = runner->StartRoutine(runner->WaitSeconds(1));
    auto& other = owner->AddComponent<Runner>();
    other.StartRoutine(other.WaitSeconds(1));
    runner->StopRoutine(first);
    e.RunFrames(60);
    EXPECT_FALSE(runner->finished);
    EXPECT_TRUE(other.finished);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDestroyed) {
    runner->StartRoutine(runner->WaitSeconds(1));
    e.RunFrames(10);
    owner->scene().Destroy(*owner);
    e.RunFrames(100);
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsHiddenAndDoesNotComeBackWhenShown) {
    runner->StartRoutine(runner->WaitSeconds(1));
    e.RunFrames(10);
    owner->SetActive(false);
    e.Step();
    owner->SetActive(true);
    e.RunFrames(100);
    EXPECT_FALSE(runner->finished);
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsHiddenAndShownAgainWithinOneFrame) {
    runner->StartRoutine(runner->WaitSeconds(1));
    e.RunFrames(10);
    // No frame passes between hiding and showing, so a check for hidden objects made once a frame
    // would miss it; the routine has to end all the same.
    owner->SetActive(false);
    owner->SetActive(true);
    e.RunFrames(100);
    EXPECT_FALSE(runner->finished);
}

TEST_F(RoutineTest, EndsWhenAParentOfItsObjectIsHidden) {
    engine::GameObject& parent = owner->scene().CreateObject("parent");
    // The owner itself is never switched off; hiding only its parent must reach it.
    owner->SetParent(&parent);
    runner->StartRoutine(runner->WaitSeconds(1));
    parent.SetActive(false);
    parent.SetActive(true);
    e.RunFrames(100);
    EXPECT_FALSE(runner->finished);
}

TEST_F(RoutineTest, CannotStartOnAHiddenObject) {
    owner->SetActive(false);
    // The handle 0 means that nothing was started: even the Mark before the first wait has not
    // run.
    EXPECT_EQ(runner->StartRoutine(runner->NextFrames(1)), 0u);
    EXPECT_TRUE(runner->resumedAt.empty());
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    runner->StartRoutine(runner->WaitSeconds(1));
    runner->SetEnabled(false);
    e.RunFrames(60);
    EXPECT_TRUE(runner->finished);
}

TEST_F(RoutineTest, ARoutineCanStopAnotherDueInTheSameFrame) {
    auto& victimOwner = owner->AddComponent<Runner>();
    // Started first, so it resumes first when both fall due in frame 60. It reads `victim` only
    // after its wait, so the handle can be stored on the next line.
    runner->StartRoutine(runner->StopVictimAfter(1));
    runner->victim = victimOwner.StartRoutine(victimOwner.WaitSeconds(1));
    e.RunFrames(120);
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{60}));
    EXPECT_FALSE(victimOwner.finished) << "the stopped routine still ran its body";
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    // The routine stops at its first wait, so StartRoutine returns and the handle is stored before
    // the body uses it in the next frame.
    runner->victim = runner->StartRoutine(runner->StopSelfAfterOneFrame());
    e.RunFrames(5);
    EXPECT_EQ(runner->resumedAt, (std::vector<long long>{1}));
    EXPECT_FALSE(runner->finished);
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheComponent) {
    runner->StartRoutine(runner->WaitSeconds(1));
    // Left alone, this one would finish in 10 frames and the other in 60, both within the 100 run
    // below.
    runner->StartRoutine(runner->NextFrames(10));
    runner->StopAllRoutines();
    e.RunFrames(100);
    EXPECT_FALSE(runner->finished);
    EXPECT_EQ(e.routines().ActiveCount(), 0u);
}

}  // namespace
