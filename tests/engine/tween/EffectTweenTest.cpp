/*
 * Runs shake, punch and jump tweens frame by frame and checks their path, their limits and their
 * resting place. The engine advances 60 frames a second, so a duration in seconds gives the frame
 * at which a value is read: 15 frames are a quarter of a one-second tween. Resting places are
 * compared exactly, points on the way mostly with a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Vec3;

constexpr float kTol = 1e-4f;

class EffectTweenTest : public tween_test::TweenFixture {};

// Every frame's local position of an object shaken in a fresh engine with the given seed.
std::vector<Vec3> ShakePath(std::uint64_t seed) {
    // A new engine for each path, so random numbers drawn by an earlier run cannot shift this one.
    engine::Engine engine({.seed = seed});
    engine::Scene& scene = testing_support::LoadScene(engine, [](engine::Scene&) {});
    engine::Transform& t = scene.CreateObject("shaken").transform();
    t.SetLocalPosition({5, 5, 0});
    DOShakePosition(t, 0.5f, 1.0f, 20);
    std::vector<Vec3> path;
    // Half a second is 30 frames; the extra one records the object at rest after the shake.
    for (int frame = 0; frame < 31; ++frame) {
        engine.Step();
        path.push_back(t.localPosition());
    }
    return path;
}

TEST_F(EffectTweenTest, ShakeReplaysExactlyWithTheSameSeedAndDiffersWithAnother) {
    std::vector<Vec3> first = ShakePath(7);
    EXPECT_EQ(first, ShakePath(7));
    EXPECT_NE(first, ShakePath(8));
    EXPECT_EQ(first.back(), (Vec3{5, 5, 0}));
}

TEST_F(EffectTweenTest, ShakeStaysWithinItsStrengthPerAxisAndReturnsToTheStart) {
    t.SetLocalPosition({10, 10, 3});
    DOShakePosition(t, 0.3f, Vec3{10, 4, 0}, 20, 90, /*snapping=*/false, /*fadeOut=*/true);
    bool moved = false;
    // 0.3 seconds are 18 frames, so the last pass sees the end of the shake.
    for (int frame = 0; frame < 18; ++frame) {
        e.Step();
        Vec3 offset = t.localPosition() - Vec3{10, 10, 3};
        EXPECT_LE(std::fabs(offset.x), 10.0f + kTol);
        EXPECT_LE(std::fabs(offset.y), 4.0f + kTol);
        EXPECT_EQ(offset.z, 0.0f);
        // Without this a shake that does nothing would pass the limits above.
        moved = moved || offset.SqrMagnitude() > 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.localPosition(), (Vec3{10, 10, 3}));
}

TEST_F(EffectTweenTest, SnappedShakeShowsWholeNumbersOnly) {
    DOShakePosition(t, 0.5f, 30.0f, 10, 90, /*snapping=*/true);
    for (int frame = 0; frame < 30; ++frame) {
        e.Step();
        Vec3 p = t.localPosition();
        EXPECT_EQ(p, (Vec3{std::round(p.x), std::round(p.y), std::round(p.z)}));
    }
}

TEST_F(EffectTweenTest, ShakeRotationAndScaleComeBackToTheirStart) {
    t.SetLocalEulerAngles({0, 0, 30});
    t.SetLocalScale({2, 2, 2});
    DOShakeRotation(t, 0.2f, 15.0f);
    DOShakeScale(t, 0.2f, 0.5f);
    // Half of the 12 frames that 0.2 seconds take, so the shake is still under way.
    e.RunFrames(6);
    EXPECT_NE(t.localEulerAngles(), (Vec3{0, 0, 30}));
    e.RunFrames(6);
    EXPECT_EQ(t.localEulerAngles(), (Vec3{0, 0, 30}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(EffectTweenTest, PunchReachesItsFullSizeThenSwingsBackByItsElasticity) {
    struct Case {
        float elasticity, atThreeQuarters;
    };
    // With elasticity 1 the scale swings back 0.1 below its start, with 0.5 half as far, and with
    // 0 it stops at the start.
    for (const Case& c : {Case{1.0f, 0.9f}, Case{0.5f, 0.95f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.elasticity);
        t.SetLocalScale({1, 1, 1});
        // Linear easing keeps the quarter points of the punch at frames 15 and 45; another ease
        // would move them.
        DOPunchScale(t, {0.3f, 0.3f, 0.3f}, 1.0f, 2, c.elasticity).SetEase(Ease::Linear);
        e.RunFrames(15);
        EXPECT_NEAR(t.localScale().x, 1.3f, kTol);
        e.RunFrames(30);
        EXPECT_NEAR(t.localScale().x, c.atThreeQuarters, kTol);
        e.RunFrames(15);
        EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(EffectTweenTest, PunchPositionAndRotationSettleWhereTheyStarted) {
    t.SetLocalPosition({1, 2, 0});
    DOPunchPosition(t, {0, 1, 0}, 0.3f);
    DOPunchRotation(t, {0, 0, 20}, 0.3f);
    e.RunFrames(2);
    EXPECT_GT(t.localPosition().y, 2.0f);
    EXPECT_GT(t.localEulerAngles().z, 0.0f);
    e.RunFrames(16);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(t.localEulerAngles(), (Vec3{}));
}

TEST_F(EffectTweenTest, JumpHopsAboveTheStraightLineAndLandsOnItsEnd) {
    struct Case {
        int jumps;
        float yAtQuarter, yAtHalf;
    };
    // A hop is a parabola of height 2. One jump is at 4 * 2 * 0.25 * 0.75 = 1.5 after a quarter
    // and at its top at half. With two jumps the first is at its top after a quarter and back on
    // the ground at half.
    for (const Case& c : {Case{1, 1.5f, 2.0f}, Case{2, 2.0f, 0.0f}}) {
        SCOPED_TRACE(c.jumps);
        t.SetPosition({0, 0, 0});
        int landed = 0;
        DOJump(t, {4, 0, 0}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++landed; });
        e.RunFrames(15);
        EXPECT_NEAR(t.position().x, 1.0f, kTol);
        EXPECT_NEAR(t.position().y, c.yAtQuarter, kTol);
        e.RunFrames(15);
        EXPECT_NEAR(t.position().y, c.yAtHalf, kTol);
        e.RunFrames(30);
        EXPECT_EQ(t.position(), (Vec3{4, 0, 0}));
        EXPECT_EQ(landed, 1);
    }
}

}  // namespace
