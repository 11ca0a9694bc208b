/*
 * Pins down the behaviour of single tweens: the values they write at given frames, how loops,
 * delays, relative ends and easing shape those values, and when their callbacks run. Tests start a
 * tween on the fixture's transform, on a component or on a local float, step the engine at 1/60 s
 * per frame and compare the result with one worked out by hand. The later tests turn to lifetime,
 * where handles outlive their tweens, animated objects disappear, and callbacks kill, complete,
 * rewind or restart tweens while the manager is updating them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::Tween;
using engine::Vec3;

class TweenTest : public tween_test::TweenFixture {};

constexpr float kTol = 1e-4f;

TEST_F(TweenTest, LocalRotationTurnsTheShortWayOrByTheLiteralDifference) {
    struct Case {
        RotateMode mode;
        float from, to, halfway;
    };
    // Fast takes the shorter arc: 350 to 10 is +20, so halfway reads 360, and 10 to 350 is -20, so
    // halfway reads 0. FastBeyond360 uses the plain difference: 350 to 10 is -340, halfway 180,
    // and 0 to 720 makes two full turns.
    const Case cases[] = {
        {RotateMode::Fast, 350, 10, 360}, {RotateMode::FastBeyond360, 350, 10, 180},
        {RotateMode::Fast, 10, 350, 0},   {RotateMode::FastBeyond360, 0, 720, 360},
        {RotateMode::Fast, 0, 45, 22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        t.SetLocalEulerAngles({0, 0, c.from});
        DOLocalRotate(t, {0, 0, c.to}, 1.0f, c.mode).SetEase(Ease::Linear);
        e.RunFrames(30);
        EXPECT_NEAR(t.localEulerAngles().z, c.halfway, kTol);
        e.RunFrames(30);
        // The last frame stores the requested angle itself, 10 and not the 370 that the short way
        // from 350 leads to.
        EXPECT_EQ(t.localEulerAngles().z, c.to);
    }
}

TEST_F(TweenTest, ShortestWayAppliesToEveryAxis) {
    t.SetLocalEulerAngles({0, 350, 0});
    // From 350 to 1 the short way is +11 degrees, so halfway, after 6 of 12 frames, is 355.5.
    DOLocalRotate(t, {0, 1, 0}, 0.2f).SetEase(Ease::Linear);
    e.RunFrames(6);
    EXPECT_NEAR(t.localEulerAngles().y, 355.5f, kTol);
    e.RunFrames(6);
    EXPECT_EQ(t.localEulerAngles(), (Vec3{0, 1, 0}));
}

TEST_F(TweenTest, LinearRotationOfPointEightSecondsLandsOnItsEndAndCompletesOnceAfter48Frames) {
    int completions = 0;
    Tween tween = DOLocalRotate(t, {0, 0, 45}, 0.8f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // 0.8 s at 60 frames per second is 48 frames. The tween may neither finish a frame early nor
    // need a 49th, although 0.8 and 1/60 have no exact float form.
    e.RunFrames(47);
    EXPECT_LT(t.localEulerAngles().z, 45.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsPlaying());
    e.Step();
    EXPECT_EQ(t.localEulerAngles().z, 45.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    e.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    DOLocalMoveX(t, 1.0f, 1.0f);
    e.RunFrames(30);
    // Out-quad is 1 - (1 - p)^2, so halfway through time gives 1 - 0.25 = 0.75 where a linear ease
    // would give 0.5.
    EXPECT_NEAR(t.localPosition().x, 0.75f, kTol);
}

TEST_F(TweenTest, RotationInWorldSpaceAccountsForTheParent) {
    engine::GameObject& child = obj.CreateChild("child");
    // The parent already turns the child by 90 degrees, so a world angle of 100 has to be stored
    // as a local angle of 10.
    t.SetLocalRotationZ(90);
    DORotate(child.transform(), {0, 0, 100}, 0.5f);
    e.RunFrames(30);
    EXPECT_NEAR(child.transform().localEulerAngles().z, 10.0f, kTol);
    EXPECT_NEAR(child.transform().rotationZ(), 100.0f, kTol);
}

TEST_F(TweenTest, WorldAndLocalMovesWriteTheirOwnSpace) {
    engine::Transform& a = obj.CreateChild("a").transform();
    engine::Transform& b = obj.CreateChild("b").transform();
    t.SetLocalPosition({10, 0, 0});
    // With the parent at x = 10, the world target 12 becomes local 2, while the local target 1
    // becomes world 11.
    DOMove(a, {12, 3, 0}, 0.5f);
    DOLocalMove(b, {1, 1, 0}, 0.5f);
    e.RunFrames(30);
    EXPECT_NEAR(a.localPosition().x, 2.0f, kTol);
    EXPECT_NEAR(a.localPosition().y, 3.0f, kTol);
    EXPECT_NEAR(b.position().x, 11.0f, kTol);
    EXPECT_NEAR(b.position().y, 1.0f, kTol);
}

TEST_F(TweenTest, UpdateCallbackSeesEveryNewValue) {
    float fill = 0.2f;
    std::vector<float> seen;
    TweenValue(fill, 1.0f, 0.1f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(fill); });
    // Ten frames are run but 0.1 s covers only six, so six calls are expected. The callback runs
    // after the value is written: the third call sees the midpoint 0.6 and the last sees the end.
    e.RunFrames(10);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NEAR(seen[2], 0.2f + 0.8f * 0.5f, kTol);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, LoopsRestartPlayBackwardsOrAddTheChangeAgain) {
    struct Case {
        LoopType type;
        float at15, at75, at135, final;
    };
    // Frames 15, 75 and 135 each lie a quarter into their cycle. Yoyo runs its second cycle
    // backwards and so reads 0.75 there; with three cycles it still ends at 1. Incremental adds
    // the change of 1 for each finished cycle, giving 1.25, 2.25 and finally 3.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 0.25f, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.25f, 0.75f, 0.25f, 1.0f},
        {LoopType::Incremental, 0.25f, 1.25f, 2.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The tween's getter, setter and callback refer to these locals, so it has to finish
        // within the iteration, which it does at frame 180.
        float value = 0;
        int completions = 0;
        TweenValue(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] {
            ++completions;
        });
        e.RunFrames(15);
        EXPECT_NEAR(value, c.at15, kTol);
        e.RunFrames(60);
        EXPECT_NEAR(value, c.at75, kTol);
        e.RunFrames(60);
        EXPECT_NEAR(value, c.at135, kTol);
        e.RunFrames(45);
        EXPECT_EQ(value, c.final);
        EXPECT_EQ(completions, 1);
        e.RunFrames(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilCompletedAtTheEndOfTheirCycle) {
    float angle = 0;
    int completions = 0;
    Tween spin = TweenValue(angle, 360.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental)
                     .OnComplete([&] { ++completions; });
    // 150 frames are 2.5 turns, or 900 degrees. The tolerance is wider because floats of this size
    // are about 6e-5 apart.
    e.RunFrames(150);
    EXPECT_NEAR(angle, 900.0f, 0.01f);
    EXPECT_TRUE(spin.IsPlaying());
    // With no last loop to jump to, completing runs to the end of the current cycle, the third: 3
    // * 360 = 1080.
    spin.Complete();
    EXPECT_EQ(angle, 1080.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndWhenCompleting) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    // A plain kill freezes the value at the halfway 0.5 and stays silent; a completing kill writes
    // the end value and reports completion once.
    for (const Case& c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        float value = 0;
        int completions = 0;
        Tween tween = TweenValue(value, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        e.RunFrames(30);
        tween.Kill(c.complete);
        EXPECT_NEAR(value, c.expected, kTol);
        EXPECT_FALSE(tween.IsActive());
        e.RunFrames(60);
        EXPECT_NEAR(value, c.expected, kTol);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, KillByTargetEndsEveryTweenOfThatTargetOnly) {
    engine::GameObject& other = scene.CreateObject("other");
    int marker = 0;
    float value = 0;
    Tween move = DOMove(t, {1, 0, 0}, 1.0f);
    Tween scale = DOScale(t, 2.0f, 1.0f);
    Tween elsewhere = DOMove(other.transform(), {1, 0, 0}, 1.0f);
    Tween marked = TweenValue(value, 1.0f, 1.0f).SetTarget(&marker);
    e.Step();
    // The move and the scale count the transform as their target without being told so, whereas a
    // tween built from a getter and setter is matched here by the marker set on it.
    tweens.Kill(&t);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_TRUE(marked.IsActive());
    tweens.Kill(&marker, /*complete=*/true);
    EXPECT_FALSE(marked.IsActive());
    EXPECT_EQ(value, 1.0f);
    // Only the tween of the other object is left.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, RewindShowsTheStartPausedAndRestartPlaysAgain) {
    float value = 0;
    Tween tween = TweenValue(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // The first 30 frames pass in the delay and the next 30 cover half of the 1 s tween.
    e.RunFrames(60);
    EXPECT_NEAR(value, 0.5f, kTol);
    // Rewinding writes the start value at once and also pauses, so the 30 frames that follow
    // change nothing.
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    e.RunFrames(30);
    EXPECT_EQ(value, 0.0f);
    tween.Restart();
    e.RunFrames(30);  // the delay counts again
    EXPECT_NEAR(value, 0.0f, kTol);
    e.RunFrames(30);
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    DOLocalMoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    e.RunFrames(15);
    // The position changes during the delay, and the tween must start from it. Halfway from 4 to
    // 10 is 7; a start read at creation would give 5.
    t.SetLocalPosition({4, 0, 0});
    e.RunFrames(15);
    EXPECT_NEAR(t.localPosition().x, 4.0f, kTol);
    e.RunFrames(15);
    EXPECT_NEAR(t.localPosition().x, 7.0f, kTol);
}

TEST_F(TweenTest, FromShowsTheGivenStartAtOnceAndRelativeEndsCountFromTheStart) {
    float value = 0;
    // The given start is written during the call itself, before any frame has run.
    TweenValue(value, 10.0f, 1.0f).From(5.0f).SetEase(Ease::Linear);
    EXPECT_EQ(value, 5.0f);
    t.SetLocalPosition({1, 0, 0});
    // The end counts from the current x of 1, so the move finishes at 1 + 2 = 3.
    DOLocalMoveX(t, 2.0f, 1.0f).SetRelative();
    e.RunFrames(30);
    EXPECT_NEAR(value, 7.5f, kTol);
    e.RunFrames(30);
    EXPECT_EQ(t.localPosition().x, 3.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    float value = 0;
    int completions = 0;
    TweenValue(value, 3.0f, 0.0f).OnComplete([&] { ++completions; });
    // Creating the tween writes nothing, even with no time to wait; the end value comes with the
    // first step.
    EXPECT_EQ(value, 0.0f);
    e.Step();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweenPlaysAtTimeScaleZeroWhileScaledOneWaits) {
    e.time().timeScale = 0;
    float scaled = 0, unscaled = 0;
    TweenValue(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenValue(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    e.RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, kTol);
    e.time().timeScale = 1;
    // The scaled tween has made no progress so far and is half done after these 30 frames, while
    // the unscaled one has had 60 and is finished.
    e.RunFrames(30);
    EXPECT_NEAR(scaled, 0.5f, kTol);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, AutoKillOffKeepsACompletedTweenForRestart) {
    float value = 0;
    int completions = 0;
    // Without automatic killing, the finished tween stays active but not playing, so its handle
    // can start it again.
    Tween tween = TweenValue(value, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    e.RunFrames(40);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    // Restarting writes the start value straight away, without waiting for a frame.
    EXPECT_EQ(value, 0.0f);
    e.RunFrames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DeadOrEmptyHandlesAreSafeToUse) {
    // This handle never referred to a tween. Calls on it do nothing, can still be chained, and
    // report inactive and zero duration.
    Tween empty;
    empty.SetEase(Ease::Linear).SetLoops(2).OnComplete([] {}).Kill(true);
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
    float value = 0;
    // This tween finishes in the first frame, so the handle below refers to one that is gone and
    // can no longer bring it back.
    Tween done = TweenValue(value, 1.0f, 0.0f);
    e.RunFrames(2);
    done.Restart();
    done.SetDelay(1).Play();
    EXPECT_FALSE(done.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ColourAndFadeTweensReachSpritesGraphicsAndWorldText) {
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    auto& label = obj.AddComponent<engine::Label>();
    auto& text = obj.AddComponent<engine::WorldText>();
    DOColor(sprite, engine::Color::Red(), 0.2f);
    DOColor(label, engine::Color::Black(), 0.2f);
    DOFade(text, 0.0f, 0.2f);
    e.RunFrames(12);
    EXPECT_EQ(sprite.color, engine::Color::Red());
    EXPECT_EQ(label.color, engine::Color::Black());
    // Fading changes alpha alone; the other channels keep the value 1 they had before.
    EXPECT_EQ(text.color, (engine::Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, TweenEndsSilentlyWhenItsObjectIsDestroyed) {
    engine::GameObject& doomed = scene.CreateObject("doomed");
    int completions = 0;
    Tween tween = DOMove(doomed.transform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    e.RunFrames(3);
    scene.Destroy(doomed);
    e.RunFrames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LinkedTweenNeverTouchesAnObjectDeletedWithItsScene) {
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    float* readBack = nullptr;
    // Neither of these two is linked explicitly, yet both must be gone after the scene change, as
    // the final count shows.
    DOFade(sprite, 0.0f, 1.0f);
    DOPunchScale(t, {1, 1, 1}, 1.0f);
    // A free tween writing into a component, made safe by its link.
    tweens.To([&sprite] { return sprite.color.r; }, [&sprite](float r) { sprite.color.r = r; }, 0.0f, 1.0f)
        .SetLink(obj)
        .OnUpdate([&] { readBack = &sprite.color.r; });
    e.RunFrames(5);
    ASSERT_NE(readBack, nullptr);
    e.sceneLoader().Register("Next", [](engine::Scene&) {});
    e.LoadSceneNow("Next");  // deletes every object of the old scene at once
    // Cleared after the load, the pointer works as a detector: one more update of the old tween
    // would set it again.
    readBack = nullptr;
    e.RunFrames(60);
    EXPECT_EQ(readBack, nullptr);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOfADestroyedComponentEndsWhileItsObjectLives) {
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    Tween fade = DOFade(sprite, 0.0f, 1.0f);
    e.RunFrames(2);
    // Only the component is destroyed. Its object lives on, so the tween has to follow the sprite
    // and not the object.
    scene.Destroy(sprite);
    e.RunFrames(5);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    float value = 0;
    int updates = 0, completions = 0;
    // The handle exists before the tween because the callback captures it by reference and uses it
    // only once frames run.
    Tween tween;
    tween = TweenValue(value, 1.0f, 1.0f)
                .OnUpdate([&] {
                    // Killing from inside the update lets the tween take no further step: the
                    // count stays at 10 and completion is not reported.
                    if (++updates == 10) tween.Kill();
                })
                .OnComplete([&] { ++completions; });
    e.RunFrames(60);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CallbackMayCompleteItsOwnTween) {
    float value = 0;
    int updates = 0, completions = 0;
    Tween tween;
    tween = TweenValue(value, 1.0f, 1.0f)
                .OnUpdate([&] {
                    // Completing here writes the end value and reports completion once, but does
                    // not call the update callback again, so the count stays at 5.
                    if (++updates == 5) tween.Complete();
                })
                .OnComplete([&] { ++completions; });
    e.RunFrames(60);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompletionCallbackMayRestartItsTween) {
    float value = 0;
    int completions = 0;
    Tween tween;
    tween = TweenValue(value, 1.0f, 0.25f).OnComplete([&] {
        // The tween is restarted while it is completing, so the automatic kill must spare it.
        // Three runs of 15 frames fit into the 60 below.
        if (++completions < 3) tween.Restart();
    });
    e.RunFrames(60);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionCallbackMayKillItsTargetAndStartTheNextTween) {
    int completions = 0;
    DOLocalMoveX(t, 1.0f, 0.1f).OnComplete([&] {
        ++completions;
        // The kill hits the tween whose callback is running. The next tween is created after it
        // and therefore survives.
        tweens.Kill(&t);
        DOLocalMoveX(t, 0.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    });
    e.RunFrames(6);
    // Exactly 1 shows that the new tween did not advance in the frame that created it; it then
    // needs its own 6 frames.
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    e.RunFrames(6);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillingWithCompleteFromACallbackCompletesTheOtherTweenOnce) {
    float a = 0, b = 0;
    int bCompletions = 0;
    TweenValue(b, 1.0f, 2.0f).SetTarget(&b).OnComplete([&] { ++bCompletions; });
    TweenValue(a, 1.0f, 0.5f).OnComplete([&] { tweens.Kill(&b, true); });
    // Frame 30 completes `b` through the callback. Running on to frame 120, where its 2 s would
    // have ended, shows that it does not complete a second time.
    e.RunFrames(120);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(bCompletions, 1);
}

TEST_F(TweenTest, RewindFromAPunchCompletionLeavesTheStartAndEndsIt) {
    t.SetLocalScale({1, 1, 1});
    Tween punch = DOPunchScale(t, {-0.1f, -0.1f, -0.1f}, 0.1f).SetEase(Ease::InOutQuad).OnComplete([&] {
        // Rewinding normally leaves a tween paused and active. Done from its own completion, it
        // restores the scale, but the tween still ends and is removed.
        tweens.Rewind(&t);
    });
    e.RunFrames(10);
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
