/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays them as a unit.
 * A test builds the sequence through the fixture's manager, steps the engine by whole frames of
 * 1/60 s and reads back the animated value, so frame counts stand for times and 30 frames are half
 * a second. The later tests cover ways a sequence ends early, such as kills, destroyed objects and
 * links, and who controls a tween once it has become a member.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;

constexpr float kTol = 1e-4f;

class SequenceTest : public tween_test::TweenFixture {
protected:
    // Linear easing keeps the position proportional to time, so midpoints can be worked out by
    // hand; the default ease would give other values.
    Tween MoveX(float to, float duration) { return DOLocalMoveX(t, to, duration).SetEase(Ease::Linear); }
    float x() const { return t.localPosition().x; }
};

TEST_F(SequenceTest, AppendedMembersPlayInTurnEachStartingWhereTheLastEnded) {
    int completions = 0;
    Sequence s = tweens.CreateSequence().Append(MoveX(1, 0.5f)).Append(MoveX(3, 0.5f)).OnComplete([&] {
        ++completions;
    });
    EXPECT_NEAR(s.Duration(), 1.0f, kTol);
    // Samples fall 0.25 s apart. The first member runs 0 to 1, giving 0.5 and 1; the second starts
    // from that 1 and heads for 3, giving 2 and 3.
    const float expected[] = {0.5f, 1.0f, 2.0f, 3.0f};
    for (float value : expected) {
        e.RunFrames(15);
        EXPECT_NEAR(x(), value, kTol);
    }
    EXPECT_EQ(x(), 3.0f);
    EXPECT_EQ(completions, 1);
    e.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, JoinStartsWithTheLastPlacedMemberAndInsertAtItsTime) {
    float y = 0, z = 0;
    tweens.CreateSequence()
        .Append(MoveX(1, 1.0f))
        .Join(TweenValue(y, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.75f, TweenValue(z, 1.0f, 0.5f).SetEase(Ease::Linear));
    // At 0.25 s the 1 s move is a quarter done, the joined 0.5 s tween is half done because it
    // began with the move, and the inserted one still waits for 0.75 s.
    e.RunFrames(15);
    EXPECT_NEAR(x(), 0.25f, kTol);
    EXPECT_NEAR(y, 0.5f, kTol);
    EXPECT_EQ(z, 0.0f);
    // Frame 60 is 1 s, which is 0.25 s into the inserted tween.
    e.RunFrames(45);
    EXPECT_EQ(y, 1.0f);
    EXPECT_NEAR(z, 0.5f, kTol);
    e.RunFrames(15);
    EXPECT_EQ(z, 1.0f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksKeepTheirPlaceOnTheTimeline) {
    std::vector<std::string> log;
    Sequence s = tweens.CreateSequence()
                     .Append(MoveX(1, 0.5f).OnComplete([&] { log.push_back("moved"); }))
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { log.push_back("called"); })
                     .PrependInterval(0.25f)
                     .InsertCallback(0, [&] { log.push_back("started"); });
    // The prepended 0.25 s shifts what was placed before it: the move now spans 0.25 to 0.75 s and
    // "called" sits at 1.25 s. The callback inserted afterwards at 0 is not shifted.
    EXPECT_NEAR(s.Duration(), 1.25f, kTol);
    e.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    // Frame 14 is about 0.233 s, still inside the prepended gap.
    e.RunFrames(13);
    EXPECT_EQ(x(), 0.0f);
    e.RunFrames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "moved"}));
    // Frame 74 is one short of 1.25 s, so the last callback must not have run yet.
    e.RunFrames(29);
    EXPECT_EQ(log.size(), 2u);
    e.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"started", "moved", "called"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LoopsRestartFromTheFirstMemberOrPlayBackwards) {
    struct Case {
        LoopType type;
        float at75, at105, final;
    };
    // One cycle is 60 frames. Frame 75 is 0.25 s into the second cycle: Restart is halfway to 1
    // again, while Yoyo has come back from 3 to 2. At frame 105 the two values swap.
    for (const Case& c :
         {Case{LoopType::Restart, 0.5f, 2.0f, 3.0f}, Case{LoopType::Yoyo, 2.0f, 0.5f, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The Restart case leaves x at 3, and the next case would otherwise start from there.
        t.SetLocalPosition({});
        int completions = 0;
        tweens.CreateSequence()
            .Append(MoveX(1, 0.5f))
            .Append(MoveX(3, 0.5f))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        e.RunFrames(45);
        EXPECT_NEAR(x(), 2.0f, kTol);
        e.RunFrames(30);
        EXPECT_NEAR(x(), c.at75, kTol);
        e.RunFrames(30);
        EXPECT_NEAR(x(), c.at105, kTol);
        e.RunFrames(15);
        EXPECT_EQ(x(), c.final);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SequenceTest, KillByTargetEndsSequencesThatAnimateItOrCarryIt) {
    int marker = 0;
    float value = 0;
    int completions = 0;
    Sequence onTransform = tweens.CreateSequence().Append(MoveX(1, 1.0f)).OnComplete([&] { ++completions; });
    Sequence marked = tweens.CreateSequence().Append(TweenValue(value, 1.0f, 1.0f)).SetTarget(&marker);
    e.RunFrames(10);
    // No target was set on this sequence, so it is found through the transform its member
    // animates; the other is found by its own target.
    tweens.Kill(&t);
    EXPECT_FALSE(onTransform.IsActive());
    EXPECT_TRUE(marked.IsActive());
    tweens.Kill(&marker, /*complete=*/true);
    EXPECT_EQ(value, 1.0f);
    e.RunFrames(60);
    EXPECT_LT(x(), 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, SequenceEndsSilentlyWhenAMemberObjectIsDestroyed) {
    engine::GameObject& icon = scene.CreateObject("icon");
    int completions = 0;
    Sequence s = tweens.CreateSequence()
                     .Append(DOMove(icon.transform(), {1, 0, 0}, 0.5f))
                     .Append(DOMove(icon.transform(), {2, 0, 0}, 0.5f))
                     .OnComplete([&] { ++completions; });
    // A third of a second in, the first member is still running and the second has not begun.
    e.RunFrames(20);
    scene.Destroy(icon);
    e.RunFrames(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(SequenceTest, MemberCallbackMayKillItsSequence) {
    float value = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // needs the finished sequence when it runs.
    Sequence s;
    s = tweens.CreateSequence()
            .Append(MoveX(1, 0.25f).OnComplete([&] { s.Kill(); }))
            .Append(TweenValue(value, 1.0f, 0.25f));
    e.RunFrames(30);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MembersAreDrivenByTheSequenceOnly) {
    Tween member = MoveX(1, 0.5f);
    Sequence s = tweens.CreateSequence().Append(member);
    // Once appended, the member's own handle no longer controls it: the kill and the delay are
    // ignored, and a second sequence gets nothing from it, hence its zero duration.
    member.Kill();
    member.SetDelay(5);
    Sequence other = tweens.CreateSequence().Append(member);
    e.RunFrames(30);
    EXPECT_EQ(x(), 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(other.Duration(), 0.0f, kTol);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float value = 0;
    // The gap and the move make the inner sequence 0.5 s long, so the outer tween starts at frame
    // 30 and is half done at frame 45.
    Sequence inner = tweens.CreateSequence().AppendInterval(0.25f).Append(MoveX(1, 0.25f));
    tweens.CreateSequence().Append(inner).Append(TweenValue(value, 1.0f, 0.5f).SetEase(Ease::Linear));
    e.RunFrames(14);
    EXPECT_EQ(x(), 0.0f);
    e.RunFrames(16);
    EXPECT_EQ(x(), 1.0f);
    e.RunFrames(15);
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(SequenceTest, UnscaledSequencePlaysAtTimeScaleZero) {
    e.time().timeScale = 0;
    tweens.CreateSequence().Append(MoveX(1, 0.5f)).SetUpdate(true);
    e.RunFrames(30);
    EXPECT_EQ(x(), 1.0f);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsObject) {
    engine::GameObject& holder = scene.CreateObject("holder");
    float value = 0;
    int completions = 0;
    // The member only writes a local float, so the link is the sequence's one tie to the holder.
    Sequence s =
        tweens.CreateSequence().Append(TweenValue(value, 1.0f, 1.0f)).SetLink(holder).OnComplete([&] {
            ++completions;
        });
    e.RunFrames(10);
    scene.Destroy(holder);
    e.RunFrames(60);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_LT(value, 1.0f);
}

TEST_F(SequenceTest, RewindShowsTheFirstMembersStart) {
    t.SetLocalPosition({});
    Sequence s = tweens.CreateSequence().Append(MoveX(1, 0.5f)).Append(MoveX(3, 0.5f));
    e.RunFrames(45);
    EXPECT_NEAR(x(), 2.0f, kTol);
    // Rewinding from inside the second member has to undo the first as well, giving 0 and not the
    // second member's start of 1.
    s.Rewind();
    EXPECT_EQ(x(), 0.0f);
    s.Play();
    e.RunFrames(60);
    EXPECT_EQ(x(), 3.0f);
}

}  // namespace
