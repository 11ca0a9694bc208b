#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBodies.h"
#include "support/TestScene.h"

using namespace physics_test;

namespace {

// Turns its object about z at a steady speed, by the frame time, as the game's rotors do.
class Spinner : public engine::Component {
public:
    float degreesPerSecond = 360;

protected:
    void Update() override {
        auto& t = transform();
        t.SetLocalRotationZ(t.localRotationZ() + degreesPerSecond * time().deltaTime);
    }
};

struct RotorCase {
    const char* name;
    int framesPerSecond;
    float fixedStep;
    float degreesPerSecond;
    float toothRadius;
    float gearRadius;
};

class RotatingTriggerTest : public ::testing::TestWithParam<RotorCase> {};

// A rotor at the origin carries a trigger tooth at distance 1; a still, static gear collider sits on the
// tooth's circle, half a turn from where the tooth starts.
TEST_P(RotatingTriggerTest, EachPassEntersOnceAndBothSidesHearIt) {
    const RotorCase& rc = GetParam();
    engine::EngineOptions options;
    options.fixedFrameTime = 1.0f / static_cast<float>(rc.framesPerSecond);
    engine::Engine e(options);
    e.time().fixedDeltaTime = rc.fixedStep;
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});

    auto& rotor = MakeObject(s, "rotor", {0, 0});
    rotor.AddComponent<Spinner>().degreesPerSecond = rc.degreesPerSecond;
    auto& tooth = MakeObject(s, "tooth", {1, 0}, &rotor);
    auto& toothCollider = AddCircle(tooth, rc.toothRadius, /*trigger=*/true);
    auto& toothLog = tooth.AddComponent<Recorder>();
    auto& gear = MakeObject(s, "gear", {-1, 0});
    auto& gearCollider = AddCircle(gear, rc.gearRadius);
    auto& gearLog = gear.AddComponent<Recorder>();

    constexpr int kTurns = 3;
    float degreesPerFrame = rc.degreesPerSecond / static_cast<float>(rc.framesPerSecond);
    int framesPerTurn = static_cast<int>(std::lround(360.0f / degreesPerFrame));
    e.RunFrames(kTurns * framesPerTurn);

    ASSERT_EQ(gearLog.entries.size(), static_cast<std::size_t>(kTurns));
    ASSERT_EQ(toothLog.entries.size(), static_cast<std::size_t>(kTurns));
    for (int i = 0; i < kTurns; ++i) {
        EXPECT_EQ(gearLog.entries[i].other, &toothCollider);
        EXPECT_EQ(toothLog.entries[i].other, &gearCollider);
        EXPECT_EQ(toothLog.entries[i].frame, gearLog.entries[i].frame);
    }
    // One pass a turn, half a turn after the start.
    EXPECT_NEAR(gearLog.entries[0].frame, framesPerTurn / 2, framesPerTurn / 4);
    for (int i = 1; i < kTurns; ++i)
        EXPECT_NEAR(gearLog.entries[i].frame - gearLog.entries[i - 1].frame, framesPerTurn, 2);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotatingTriggerTest,
                         ::testing::Values(
                             // About 0.1 world units a step against a 0.3 radius collider.
                             RotorCase{"Steps60Frames60", 60, 1.0f / 60, 360, 0.1f, 0.3f},
                             RotorCase{"Steps60Frames30", 30, 1.0f / 60, 360, 0.1f, 0.3f},
                             RotorCase{"Steps60Frames144", 144, 1.0f / 60, 360, 0.1f, 0.3f},
                             RotorCase{"Steps30Frames30", 30, 1.0f / 30, 360, 0.1f, 0.3f},
                             // 48 degrees a frame: the tooth's positions straddle the small gear and never
                             // touch it, so only the tests along its path can see the pass.
                             RotorCase{"FastRotorSmallGear", 30, 1.0f / 30, 1440, 0.05f, 0.05f}),
                         [](const ::testing::TestParamInfo<RotorCase>& info) { return std::string(info.param.name); });

class TriggerEntryTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_F(TriggerEntryTest, StayingInsideDoesNotReEnterButLeavingAndComingBackDoes) {
    auto& probe = MakeObject(s, "probe", {0, 0});
    AddCircle(probe, 0.2f, true);
    auto& log = probe.AddComponent<Recorder>();
    auto& target = MakeObject(s, "target", {0.1f, 0});
    AddBox(target, {1, 1});

    e.RunFrames(10);
    EXPECT_EQ(log.entries.size(), 1u);
    probe.transform().SetPosition({0.3f, 0.1f, 0});  // moved, still inside
    e.RunFrames(5);
    EXPECT_EQ(log.entries.size(), 1u);
    probe.transform().SetPosition({5, 0, 0});
    e.RunFrames(2);
    probe.transform().SetPosition({0, 0, 0});
    e.RunFrames(2);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(TriggerEntryTest, TwoNonTriggersNeverEnterEachOther) {
    auto& a = MakeObject(s, "a", {0, 0});
    AddCircle(a, 0.5f);
    auto& log = a.AddComponent<Recorder>();
    AddCircle(MakeObject(s, "b", {0.2f, 0}), 0.5f);
    e.RunFrames(3);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TriggerEntryTest, CollidersOfOneObjectDoNotEnterEachOther) {
    auto& unit = MakeObject(s, "unit", {0, 0});
    AddCircle(unit, 0.5f);
    AddCircle(unit, 1.0f, true);
    auto& log = unit.AddComponent<Recorder>();
    e.RunFrames(3);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(TriggerEntryTest, EntriesArriveInPairOrderTriggerSideFirst) {
    std::vector<std::string> heard;
    auto record = [&](Recorder& r, const char* who) {
        r.onEnter = [&heard, who](engine::Collider2D& other) {
            heard.push_back(std::string(who) + "<" + other.gameObject().name());
        };
    };
    // Created in this order: the pair (a, trigger) sorts before (trigger, b).
    auto& a = MakeObject(s, "a", {-0.4f, 0});
    AddCircle(a, 0.3f);
    record(a.AddComponent<Recorder>(), "a");
    auto& trig = MakeObject(s, "trigger", {0, 0});
    AddCircle(trig, 0.3f, true);
    record(trig.AddComponent<Recorder>(), "trigger");
    auto& b = MakeObject(s, "b", {0.4f, 0});
    AddCircle(b, 0.3f);
    record(b.AddComponent<Recorder>(), "b");

    e.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger<a", "a<trigger", "trigger<b", "b<trigger"}));
}

TEST_F(TriggerEntryTest, TagComparesTheColliderTagOrElseTheObjectTag) {
    auto& ground = MakeObject(s, "ground", {0, 0});
    ground.SetTag("Ground");
    auto& groundCollider = AddBox(ground, {4, 1});
    EXPECT_TRUE(groundCollider.CompareTag("Ground"));
    groundCollider.tag = "Floor";
    EXPECT_TRUE(groundCollider.CompareTag("Floor"));
    EXPECT_FALSE(groundCollider.CompareTag("Ground"));
}

TEST_F(TriggerEntryTest, ListenerMayDestroyItsOwnObjectAndLaterEntriesSkipIt) {
    auto& shot = MakeObject(s, "shot", {0, 0});
    AddCircle(shot, 0.3f, true);
    auto& shotLog = shot.AddComponent<Recorder>();
    engine::Ref<engine::GameObject> shotRef(&shot);
    int shotEntries = 0;
    shotLog.onEnter = [&](engine::Collider2D&) {
        ++shotEntries;
        s.Destroy(shot);
        // Building inside a notification is fine too: Box2D is idle by now.
        AddBox(MakeObject(s, "spark", {0, 0}), {0.1f, 0.1f});
    };
    auto& first = MakeObject(s, "first", {0.2f, 0});
    AddCircle(first, 0.3f);
    auto& firstLog = first.AddComponent<Recorder>();
    auto& second = MakeObject(s, "second", {-0.2f, 0});
    AddCircle(second, 0.3f);
    auto& secondLog = second.AddComponent<Recorder>();

    e.Step();
    EXPECT_FALSE(shotRef);
    EXPECT_EQ(shotEntries, 1);
    EXPECT_TRUE(firstLog.entries.empty());
    EXPECT_TRUE(secondLog.entries.empty());
    e.RunFrames(2);
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, 0}, 0.01f)),
              (std::vector<std::string>{"first", "second", "spark"}));
}

TEST_F(TriggerEntryTest, ColliderDisabledInANotificationEntersAgainWhenReEnabled) {
    auto& trig = MakeObject(s, "trigger", {0, 0});
    AddCircle(trig, 0.3f, true);
    auto& trigLog = trig.AddComponent<Recorder>();
    auto& gear = MakeObject(s, "gear", {0.2f, 0});
    auto& gearCollider = AddCircle(gear, 0.3f);
    trigLog.onEnter = [&](engine::Collider2D& other) { other.SetEnabled(false); };

    e.RunFrames(3);
    EXPECT_EQ(trigLog.entries.size(), 1u);
    EXPECT_TRUE(s.physics().OverlapCircleAll({0.2f, 0}, 0.05f).size() == 1u);  // the trigger only
    trigLog.onEnter = nullptr;
    gearCollider.SetEnabled(true);
    e.RunFrames(3);
    EXPECT_EQ(trigLog.entries.size(), 2u);
}

TEST_F(TriggerEntryTest, HiddenObjectsTakeNoPart) {
    auto& trig = MakeObject(s, "trigger", {0, 0});
    AddCircle(trig, 0.3f, true);
    auto& log = trig.AddComponent<Recorder>();
    auto& gear = MakeObject(s, "gear", {0.2f, 0});
    AddCircle(gear, 0.3f);
    gear.SetActive(false);
    e.RunFrames(3);
    EXPECT_TRUE(log.entries.empty());
    gear.SetActive(true);
    e.Step();
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(TriggerEntryTest, DisabledListenerComponentHearsNothingButItsSiblingsDo) {
    auto& trig = MakeObject(s, "trigger", {0, 0});
    AddCircle(trig, 0.3f, true);
    auto& off = trig.AddComponent<Recorder>();
    auto& on = trig.AddComponent<Recorder>();
    off.SetEnabled(false);
    AddCircle(MakeObject(s, "gear", {0.2f, 0}), 0.3f);
    e.Step();
    EXPECT_TRUE(off.entries.empty());
    EXPECT_EQ(on.entries.size(), 1u);
}

}  // namespace

namespace {

// The trigger pass keeps boxes of every width in its own broad phase; a collider reaching the trigger from
// far to its left (a wide one) or just to its left (a narrow one of about the widest narrow size) is met.
struct ReachCase {
    const char* name;
    float width;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class TriggerReachTest : public ::testing::TestWithParam<ReachCase> {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_P(TriggerReachTest, AColliderWhoseRightEdgeTouchesTheTriggerIsEntered) {
    float w = GetParam().width;
    // The box's right edge at x = 0, the trigger circle's left rim there too.
    AddBox(MakeObject(s, "box", {-w / 2, 0}), {w, 0.5f});
    auto& trigger = MakeObject(s, "trigger", {0.1f, 0});
    AddCircle(trigger, 0.1f, true);
    auto& log = trigger.AddComponent<Recorder>();
    // Narrow colliders to either side that are not reached.
    AddBox(MakeObject(s, "beyond", {0.5f, 0}), {0.2f, 0.2f});
    AddCircle(MakeObject(s, "below", {0.1f, -1}), 0.1f);
    e.RunFrames(2);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].other->gameObject().name(), "box");
}

INSTANTIATE_TEST_SUITE_P(Widths, TriggerReachTest,
                         ::testing::Values(ReachCase{"Small", 0.3f}, ReachCase{"JustNarrow", 1.99f},
                                           ReachCase{"JustWide", 2.01f}, ReachCase{"LaneWide", 12.0f}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// The trigger pass keeps the boxes of colliders that sit still. Each case changes a still collider, the
// "post", after its box was kept, then brings a trigger to the spot: it must enter the post exactly when
// a fresh query of the world (Box2D's own tree) finds the post there.
struct StillChangeCase {
    const char* name;
    engine::Vec2 holderAt;
    engine::Vec2 postAt;  // in the holder's frame
    float postRadius;
    bool postEnabledAtFirst;
    void (*change)(engine::Scene&, engine::GameObject& holder, engine::GameObject& post);
    bool entersAfter;
};
void PrintTo(const StillChangeCase& c, std::ostream* os) { *os << c.name; }

class StillColliderChangeTest : public ::testing::TestWithParam<StillChangeCase> {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_P(StillColliderChangeTest, TheTriggerEntersThePostExactlyWhenAFreshQueryFindsIt) {
    const StillChangeCase& c = GetParam();
    constexpr engine::Vec2 kSpot{0, 0};
    constexpr float kTriggerRadius = 0.3f;
    auto& holder = MakeObject(s, "holder", c.holderAt);
    auto& post = MakeObject(s, "post", c.postAt, &holder);
    AddCircle(post, c.postRadius).SetEnabled(c.postEnabledAtFirst);
    // Another still collider away from everything, so the kept lists are never empty.
    AddCircle(MakeObject(s, "bystander", {0, 6}), 0.2f);
    auto& probe = MakeObject(s, "probe", {-6, 0});
    AddCircle(probe, kTriggerRadius, /*trigger=*/true);
    std::vector<std::string> entered;
    probe.AddComponent<Recorder>().onEnter = [&](engine::Collider2D& other) {
        entered.push_back(other.gameObject().name());
    };
    // The probe moves once (from then on it counts as moving), and the still boxes are kept for some steps.
    e.RunFrames(2);
    probe.transform().SetPosition({-5, 0, 0});
    e.RunFrames(3);
    ASSERT_TRUE(entered.empty());

    c.change(s, holder, post);
    e.RunFrames(2);
    probe.transform().SetPosition({kSpot.x, kSpot.y, 0});
    e.RunFrames(2);

    std::vector<std::string> fresh = Names(s.physics().OverlapCircleAll(kSpot, kTriggerRadius));
    bool freshFindsPost = std::find(fresh.begin(), fresh.end(), "post") != fresh.end();
    EXPECT_EQ(freshFindsPost, c.entersAfter);
    EXPECT_EQ(entered, c.entersAfter ? std::vector<std::string>{"post"} : std::vector<std::string>{});
}

// The changes, each given the scene, the post's parent and the post.
using engine::GameObject;
using engine::Scene;
engine::CircleCollider2D& PostCollider(GameObject& post) { return *post.GetComponent<engine::CircleCollider2D>(); }
void LeaveAlone(Scene&, GameObject&, GameObject&) {}
void MoveBesideTheSpot(Scene&, GameObject&, GameObject& p) { p.transform().SetPosition({0.2f, 0, 0}); }
void MoveAway(Scene&, GameObject&, GameObject& p) { p.transform().SetPosition({3, 0, 0}); }
void MoveTheParentAway(Scene&, GameObject& h, GameObject&) { h.transform().SetPosition({0, -3, 0}); }
void TurnTheParent(Scene&, GameObject& h, GameObject&) { h.transform().SetLocalRotationZ(90); }
void Grow(Scene&, GameObject&, GameObject& p) { PostCollider(p).radius = 0.9f; }
void Shrink(Scene&, GameObject&, GameObject& p) { PostCollider(p).radius = 0.1f; }
void Disable(Scene&, GameObject&, GameObject& p) { PostCollider(p).SetEnabled(false); }
void Enable(Scene&, GameObject&, GameObject& p) { PostCollider(p).SetEnabled(true); }
void Destroy(Scene& s, GameObject&, GameObject& p) { s.Destroy(p); }
void GiveAStaticBody(Scene&, GameObject&, GameObject& p) {
    p.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillColliderChangeTest,
    ::testing::Values(StillChangeCase{"Unchanged", {0, 0}, {0.2f, 0}, 0.3f, true, LeaveAlone, true},
                      StillChangeCase{"MovedOntoTheSpot", {0, 0}, {3, 0}, 0.3f, true, MoveBesideTheSpot, true},
                      StillChangeCase{"MovedAway", {0, 0}, {0.2f, 0}, 0.3f, true, MoveAway, false},
                      StillChangeCase{"ParentMovedAway", {0, 0}, {0.2f, 0}, 0.3f, true, MoveTheParentAway, false},
                      StillChangeCase{"ParentTurnedItOntoTheSpot", {1, 0}, {0, 1}, 0.3f, true, TurnTheParent, true},
                      StillChangeCase{"Grown", {0, 0}, {1, 0}, 0.2f, true, Grow, true},
                      StillChangeCase{"Shrunk", {0, 0}, {0.7f, 0}, 0.6f, true, Shrink, false},
                      StillChangeCase{"Disabled", {0, 0}, {0.2f, 0}, 0.3f, true, Disable, false},
                      StillChangeCase{"Enabled", {0, 0}, {0.2f, 0}, 0.3f, false, Enable, true},
                      StillChangeCase{"Destroyed", {0, 0}, {0.2f, 0}, 0.3f, true, Destroy, false},
                      StillChangeCase{"GotABody", {0, 0}, {0.2f, 0}, 0.3f, true, GiveAStaticBody, true}),
    [](const ::testing::TestParamInfo<StillChangeCase>& info) { return std::string(info.param.name); });

// A collider moved once and then left standing counts as still again after a while; moving it after
// that must still reach the trigger pass, whichever way it goes.
struct SettledMoveCase {
    const char* name;
    engine::Vec2 movedTo;
    bool enters;
};
void PrintTo(const SettledMoveCase& c, std::ostream* os) { *os << c.name; }

class SettledColliderTest : public ::testing::TestWithParam<SettledMoveCase> {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_P(SettledColliderTest, AMoveAfterStandingLongIsSeenByTheNextPass) {
    auto& post = MakeObject(s, "post", {3, 3});
    AddCircle(post, 0.3f);
    auto& probe = MakeObject(s, "probe", {0, 0});
    AddCircle(probe, 0.3f, /*trigger=*/true);
    auto& log = probe.AddComponent<Recorder>();
    e.Step();
    post.transform().SetPosition({3, 0, 0});  // moved: it counts as moving for a while
    e.RunFrames(5 * static_cast<int>(engine::PhysicsBodies::kSettleSyncs));
    ASSERT_TRUE(log.entries.empty());
    post.transform().SetPosition({GetParam().movedTo.x, GetParam().movedTo.y, 0});
    e.Step();
    EXPECT_EQ(log.entries.size(), GetParam().enters ? 1u : 0u);
    std::vector<std::string> fresh = Names(s.physics().OverlapCircleAll({0, 0}, 0.3f));
    EXPECT_EQ(std::find(fresh.begin(), fresh.end(), "post") != fresh.end(), GetParam().enters);
}

INSTANTIATE_TEST_SUITE_P(Moves, SettledColliderTest,
                         ::testing::Values(SettledMoveCase{"OntoTheProbe", {0.4f, 0}, true},
                                           SettledMoveCase{"NearButApart", {0.7f, 0}, false},
                                           SettledMoveCase{"FarAway", {-3, 0}, false}),
                         [](const ::testing::TestParamInfo<SettledMoveCase>& info) {
                             return std::string(info.param.name);
                         });

// A kinematic trigger carried past a static collider: neither body is dynamic, so only the world's own
// test sees them meet; it enters once, and again after leaving and coming back within one frame's steps.
TEST(NonDynamicTriggerTest, KinematicTriggerEntersAStaticColliderEachTimeItComesBack) {
    engine::EngineOptions options;
    options.fixedFrameTime = 1.0f / 30;
    engine::Engine e(options);
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    s.physics().SetGravity({0, 0});
    AddCircle(MakeObject(s, "post", {0, 0}), 0.2f);
    auto& mover = MakeObject(s, "mover", {-1, 0});
    auto& rb = mover.AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
    AddCircle(mover, 0.1f, true);
    auto& log = mover.AddComponent<Recorder>();
    rb.SetVelocity({3, 0});
    e.RunFrames(30);  // through the post and a little beyond
    EXPECT_EQ(log.entries.size(), 1u);
    rb.SetVelocity({-3, 0});
    e.RunFrames(30);
    EXPECT_EQ(log.entries.size(), 2u);
}

}  // namespace
