// The animator as the units use it: parameters by name, transitions, clip events at set times, and the
// transform and sprite values its clips set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

class Receiver : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::pair<std::string, long long>> calls;  // name and frame
    std::function<void()> onCall;
    void OnAnimationEvent(const std::string& name) override {
        calls.emplace_back(name, time().frameCount);
        if (onCall) onCall();
    }
};

// Idle ⇄ Walk on the bool "Walk"; any state → Attack on the trigger "Attack"; Attack goes back to Idle when
// its clip ends. The attack clip (0.5 s) calls "Hit" at 0.24 s; the walk clip loops every 0.49 s with a
// "Step" at 0; "Level" above 2 leads to Cheer.
std::shared_ptr<engine::AnimatorController> MakeController() {
    auto attack = std::make_shared<engine::AnimationClip>();
    attack->name = "Attack";
    attack->length = 0.5f;
    attack->events = {{0.24f, "Hit"}};
    attack->curves = {{"Figure", engine::AnimatedProperty::LocalPositionX, {{0, 0}, {0.25f, 1}, {0.5f, 0}}}};
    auto walk = std::make_shared<engine::AnimationClip>();
    walk->name = "Walk";
    walk->length = 0.49f;
    walk->loop = true;
    walk->events = {{0, "Step"}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Walk", AnimatorParameterType::Bool},
                              {"Attack", AnimatorParameterType::Trigger},
                              {"Level", AnimatorParameterType::Int}};
    controller->states = {{"Idle", nullptr}, {"Walk", walk}, {"Attack", attack}, {"Cheer", nullptr}};
    controller->transitions = {
        {"Idle", "Walk", {{"Walk", AnimatorConditionMode::If}}},
        {"Walk", "Idle", {{"Walk", AnimatorConditionMode::IfNot}}},
        {"", "Attack", {{"Attack", AnimatorConditionMode::If}}},
        {"Attack", "Idle", {}, true, 1.0f},
        {"Idle", "Cheer", {{"Level", AnimatorConditionMode::Greater, 2}}},
    };
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::LoadScene(e, [this](engine::Scene& s) {
            engine::GameObject& obj = s.CreateObject("Unit");
            figure = &s.CreateObject("Figure", &obj);
            animator = &obj.AddComponent<engine::Animator>();
            receiver = &obj.AddComponent<Receiver>();
        });
        animator->SetController(MakeController());
    }
    engine::Engine e;
    engine::Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    engine::GameObject* figure = nullptr;
};

TEST_F(AnimatorTest, BoolParameterMovesBetweenStatesInTheSameFrame) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("Walk", true);
    e.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    animator->SetBool("Walk", false);
    e.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionItStartsAndWaitsOtherwise) {
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    e.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));

    // Without a controller there are no parameters to set.
    animator->SetController(nullptr);
    animator->SetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));
}

TEST_F(AnimatorTest, ClipEventCallsTheReceiverOnceAtItsTime) {
    long long start = e.time().frameCount;
    animator->SetTrigger("Attack");
    e.RunFrames(40);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].first, "Hit");
    // The state is entered in frame start+1 with 1/60 s played; 0.24 s is passed by its 15th frame.
    EXPECT_EQ(receiver->calls[0].second, start + 15);
    // The clip ended and the exit-time transition took the animator back.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, RetriggeringRestartsTheClipAndItsEvent) {
    animator->SetTrigger("Attack");
    e.RunFrames(10);
    animator->SetTrigger("Attack");
    e.RunFrames(30);
    ASSERT_EQ(receiver->calls.size(), 1u) << "the first blow was cut off before its event";
    EXPECT_EQ(animator->StateEntries(), 3);  // Idle at the start, then Attack twice
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventAtEntryAndOnEveryLap) {
    animator->SetBool("Walk", true);
    e.RunFrames(61);  // laps start at 0, 0.49 and 0.98 s
    ASSERT_EQ(receiver->calls.size(), 3u);
    EXPECT_EQ(receiver->calls[1].second - receiver->calls[0].second, 29);
    EXPECT_EQ(receiver->calls[2].second - receiver->calls[1].second, 29);
}

// One long frame covers several laps of the walk: each lap's event is delivered, unless a receiver hides the
// unit or switches its animator off, after which the animator delivers nothing more in that frame.
TEST_F(AnimatorTest, AReceiverThatEndsTheUnitStopsTheRestOfTheFramesEvents) {
    struct Case {
        const char* name;
        void (*atFirstCall)(engine::GameObject& unit);
        std::size_t calls;
    };
    const Case cases[] = {
        {"LeftAlone", [](engine::GameObject&) {}, 3},
        {"Hidden", [](engine::GameObject& unit) { unit.SetActive(false); }, 1},
        {"AnimatorOff", [](engine::GameObject& unit) { unit.GetComponent<engine::Animator>()->SetEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Animator* walker = nullptr;
        Receiver* heard = nullptr;
        testing_support::LoadScene(engine, [&](engine::Scene& s) {
            engine::GameObject& obj = s.CreateObject("Unit");
            s.CreateObject("Figure", &obj);
            walker = &obj.AddComponent<engine::Animator>();
            heard = &obj.AddComponent<Receiver>();
        });
        walker->SetController(MakeController());
        walker->SetBool("Walk", true);
        engine.Step();  // into the walk, its first step heard
        std::size_t calls = 0;
        heard->onCall = [&] {
            if (calls++ == 0) c.atFirstCall(heard->gameObject());
        };
        walker->speed = 100;  // 1/60 s at 100 times: on to 1.68 s, past laps at 0.49, 0.98 and 1.47 s
        engine.Step();
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(AnimatorTest, CurvesSetTheTransformOfTheObjectTheyName) {
    animator->SetTrigger("Attack");
    e.RunFrames(8);  // 8/60 s into the clip, on the rising half of the curve
    EXPECT_NEAR(figure->transform().localPosition().x, (8.0f / 60.0f) / 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, IntegerConditionsCompareWithTheirThreshold) {
    struct Case {
        int level;
        const char* state;
    };
    for (Case c : {Case{2, "Idle"}, Case{3, "Cheer"}}) {
        SCOPED_TRACE(c.level);
        animator->Play("Idle");
        animator->SetInteger("Level", c.level);
        e.Step();
        EXPECT_EQ(animator->GetInteger("Level"), c.level);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
    }
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreIgnored) {
    animator->SetBool("Attack", true);  // a trigger, not a bool
    animator->SetInteger("Walk", 4);
    animator->SetBool("Run", true);
    e.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->HasParameter(engine::Animator::StringToHash("Run")));
    EXPECT_EQ(engine::Animator::StringToHash("Walk"), engine::Animator::StringToHash(std::string("Walk")));
}

// Transitions find their states and parameters by name: any-state ones are tried first, a name no state or
// parameter has never matches, and an any-state transition into the playing state restarts it only when
// allowed. "Go" is set and one frame runs, from "A" (the first of the states A, B, C).
TEST_F(AnimatorTest, TransitionsMatchStatesAndParametersByName) {
    struct Case {
        const char* name;
        std::vector<engine::AnimatorTransition> transitions;
        const char* state;
        int entries;
    };
    auto go = std::vector<engine::AnimatorCondition>{{"Go", AnimatorConditionMode::If}};
    std::vector<Case> cases = {
        {"AnyStateFirst", {{"A", "B", go}, {"", "C", go}}, "C", 2},
        {"FromTheCurrentStateOnly", {{"B", "C", go}, {"A", "B", go}}, "B", 2},
        {"IntoItselfWithoutSelfTransitions", {{"", "A", go, false, 1, false}, {"A", "B", go}}, "B", 2},
        {"IntoItselfRestarts", {{"", "A", go, false, 1, true}, {"A", "B", go}}, "A", 2},
        {"FromANameNoStateHas", {{"Nowhere", "B", go}}, "A", 1},
        {"ToANameNoStateHas", {{"A", "Nowhere", go}}, "A", 1},
        {"OnAnUndeclaredParameter", {{"A", "B", {{"Run", AnimatorConditionMode::If}}}}, "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {{"Go", AnimatorParameterType::Bool}};
        controller->states = {{"A", nullptr}, {"B", nullptr}, {"C", nullptr}};
        controller->transitions = c.transitions;
        animator->SetController(controller);
        animator->SetBool("Go", true);
        e.Step();
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        EXPECT_EQ(animator->StateEntries(), c.entries);
    }
}

TEST_F(AnimatorTest, SpriteTrackSwapsTheSpriteAtItsKeys) {
    auto a = std::make_shared<engine::Sprite>();
    auto b = std::make_shared<engine::Sprite>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 1;
    clip->spriteTracks = {{"Figure", {{0, a}, {0.5f, b}}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Show", clip}};
    auto& sr = figure->AddComponent<engine::SpriteRenderer>();
    animator->SetController(controller);
    e.RunFrames(20);
    EXPECT_EQ(sr.sprite, a);
    e.RunFrames(15);
    EXPECT_EQ(sr.sprite, b);
}

}  // namespace
