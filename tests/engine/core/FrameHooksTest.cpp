/*
 * Checks which frame hooks a component type is found to override, and when Start, Update and
 * FixedUpdate reach its instances. The first test compares the bit masks of FrameHooksOf with
 * hand-written ones for small types that differ in access and inheritance. The others add Logger
 * or FixedOnly components to an empty scene, change them between frames, and compare the calls
 * made with those expected. The Loggers of a test share the fixture's log, so its order is the
 * order of calls across objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "support/TestScene.h"

namespace {

using engine::Component;
using engine::FrameHook;

// The hooks are or-ed together as bits; an empty list gives 0, the value expected for types
// without frame hooks.
std::uint8_t Mask(std::initializer_list<FrameHook> hooks) {
    std::uint8_t m = 0;
    for (FrameHook h : hooks) m |= static_cast<std::uint8_t>(h);
    return m;
}

struct Plain : Component {};
// Members of a class are private by default, so this override cannot be named from outside and
// detection must cope with that.
class PrivateUpdate : public Component {
    void Update() override {}
};
class ProtectedLate : public Component {
protected:
    void LateUpdate() override {}
};
struct PublicFixed : Component {
    void FixedUpdate() override {}
};
class StartOnly : public Component {
    void Start() override {}
};
// Overrides seen through a base that has them, and a base that has none.
struct InheritsUpdate : PrivateUpdate {};
// Two levels below Component with nothing overridden, so depth alone must not set a bit.
struct PlainBelow : Plain {};
class Everything : public Component {
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};
// Pointer and trigger hooks are delivered by other paths and do not count.
struct PointerOnly : Component {
    void OnPointerDown() override {}
};

TEST(FrameHooksOf, FindsEveryOverriddenFrameHookWhateverItsAccess) {
    struct Case {
        const char* type;
        std::uint8_t found, expected;
    };
    const Case cases[] = {
        {"Plain", Component::FrameHooksOf<Plain>(), 0},
        {"PrivateUpdate", Component::FrameHooksOf<PrivateUpdate>(), Mask({FrameHook::Update})},
        {"ProtectedLate", Component::FrameHooksOf<ProtectedLate>(), Mask({FrameHook::LateUpdate})},
        {"PublicFixed", Component::FrameHooksOf<PublicFixed>(), Mask({FrameHook::FixedUpdate})},
        {"StartOnly", Component::FrameHooksOf<StartOnly>(), Mask({FrameHook::Start})},
        {"InheritsUpdate", Component::FrameHooksOf<InheritsUpdate>(), Mask({FrameHook::Update})},
        {"PlainBelow", Component::FrameHooksOf<PlainBelow>(), 0},
        {"Everything", Component::FrameHooksOf<Everything>(), engine::kAllFrameHooks},
        {"PointerOnly", Component::FrameHooksOf<PointerOnly>(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.type;
}

// Logs its hooks; `onStart` runs inside its Start.
class Logger : public Component {
public:
    Logger(std::vector<std::string>& log, std::string name, int order = 0)
        : _log(log), _name(std::move(name)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    std::function<void()> onStart;

protected:
    void Start() override {
        _log.push_back(_name + ":Start");
        if (onStart) onStart();
    }
    void Update() override { _log.push_back(_name + ":Update"); }
    void OnDestroy() override { _log.push_back(_name + ":OnDestroy"); }

private:
    std::vector<std::string>& _log;
    std::string _name;
    int _order;
};

// Has no Start override, so its wait for a first frame cannot depend on having one.
class FixedOnly : public Component {
public:
    int fixedUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedUpdates; }
};

class FrameHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }
    Logger& Add(const std::string& name, int order = 0) {
        return scene->CreateObject(name).AddComponent<Logger>(log, name, order);
    }
    // Clears the log first, so the result holds one frame's lines and drops those logged between
    // frames. Returned as a copy, it survives the next clear.
    std::vector<std::string> Frame() {
        log.clear();
        e.Step();
        return log;
    }
    std::vector<std::string> log;  // before the engine: its teardown still logs
    engine::Engine e;
    engine::Scene* scene = nullptr;
};

// Disabled before its first frame, the component gets no fixed update in two frames. Once enabled
// it gets two in the next two, so the count is exactly 2 and the missed ones are not made up.
TEST_F(FrameHooksTest, AComponentWithOnlyFixedUpdateStillWaitsForItsStart) {
    auto& fixed = scene->CreateObject("f").AddComponent<FixedOnly>();
    fixed.SetEnabled(false);
    e.RunFrames(2);
    EXPECT_EQ(fixed.fixedUpdates, 0);
    fixed.SetEnabled(true);
    e.RunFrames(2);
    EXPECT_EQ(fixed.fixedUpdates, 2);
}

// A woken component kept from its first frame waits, walked or not, and starts in the first frame after
// it is revealed, whichever way that happens.
TEST_F(FrameHooksTest, AComponentKeptWaitingStartsInTheFrameAfterItIsRevealed) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers; a case
        // uses whichever of the holder, the object or the component it needs.
        void (*hide)(engine::GameObject& holder, engine::GameObject& own, Logger& logger);
        void (*reveal)(engine::GameObject& holder, engine::GameObject& own, Logger& logger);
    };
    const Case cases[] = {
        {"shownItself", [](auto&, auto& own, auto&) { own.SetActive(false); },
         [](auto&, auto& own, auto&) { own.SetActive(true); }},
        {"parentShown", [](auto& holder, auto&, auto&) { holder.SetActive(false); },
         [](auto& holder, auto&, auto&) { holder.SetActive(true); }},
        {"movedOutOfAHiddenParent", [](auto& holder, auto&, auto&) { holder.SetActive(false); },
         [](auto&, auto& own, auto&) { own.SetParent(nullptr); }},
        {"enabled", [](auto&, auto&, Logger& logger) { logger.SetEnabled(false); },
         [](auto&, auto&, Logger& logger) { logger.SetEnabled(true); }},
    };
    // The earlier cases' components go on running: only this case's own lines count.
    auto frameOf = [this](const std::string& name) {
        // The colon ends the name, so "enabled:" cannot match a longer name that begins the same
        // way.
        std::vector<std::string> own;
        for (const std::string& line : Frame())
            if (line.rfind(name + ":", 0) == 0) own.push_back(line);
        return own;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& holder = scene->CreateObject(std::string("holder of ") + c.name);
        engine::GameObject& own = holder.CreateChild(c.name);
        Logger& logger = own.AddComponent<Logger>(log, c.name, 0);
        c.hide(holder, own, logger);
        // Three frames, so the component has to stay on the waiting list and not be dropped after
        // the first miss.
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(frameOf(c.name).empty());
        c.reveal(holder, own, logger);
        EXPECT_EQ(frameOf(c.name),
                  (std::vector<std::string>{std::string(c.name) + ":Start", std::string(c.name) + ":Update"}));
    }
}

// Starting is one pass in execution order: a component enabled by an earlier one's Start starts in the
// same pass, one enabled by a later one's Start waits for the next frame.
TEST_F(FrameHooksTest, ComponentsEnabledDuringStartsStartInOrder) {
    Logger& early = Add("early", -1);
    Logger& middle = Add("middle");
    Logger& late = Add("late", 1);
    early.SetEnabled(false);
    late.SetEnabled(false);
    // middle runs at 0: the pass has gone by early at -1 but has late at 1 still ahead. early
    // therefore misses the first frame's Update as well, since it has not started.
    middle.onStart = [&] {
        early.SetEnabled(true);
        late.SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"middle:Start", "late:Start", "middle:Update", "late:Update"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"early:Start", "early:Update", "middle:Update", "late:Update"}));
}

// An object destroyed before its first frame still runs that frame; a component destroyed by itself, or
// while disabled, never starts.
TEST_F(FrameHooksTest, OnlyComponentsDestroyedThemselvesBeforeTheirStartNeverStart) {
    Logger& doomedObject = Add("object");
    Add("kept");
    scene->Destroy(doomedObject.gameObject());
    // The object is removed after the updates, so its OnDestroy is the last line of the frame.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"object:Start", "kept:Start", "object:Update", "kept:Update",
                                                 "object:OnDestroy"}));
    Logger& doomed = Add("doomed");
    Logger& disabled = Add("disabled");
    disabled.SetEnabled(false);
    scene->Destroy(doomed);
    scene->Destroy(disabled);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"kept:Update", "doomed:OnDestroy", "disabled:OnDestroy"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"kept:Update"}));
}

// The orders -1, 1 and 2 put kept between the two scene components; running one scene after the
// other would place it first or last.
TEST_F(FrameHooksTest, KeptAndSceneComponentsRunInOneExecutionOrder) {
    Logger& kept = Add("kept", 1);
    e.DontDestroyOnLoad(kept.gameObject());
    Add("first", -1);
    Add("second", 2);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"first:Start", "kept:Start", "second:Start", "first:Update",
                                                 "kept:Update", "second:Update"}));
}

// Many deaths in one frame leave exactly the survivors, still in their order.
TEST_F(FrameHooksTest, ManyDestroyedInOneFrameLeaveTheOthersInOrder) {
    std::vector<Logger*> all;
    // i % 3 - 1 gives the orders -1, 0, 1 over and over, so neighbours in creation lie apart in
    // the run order.
    for (int i = 0; i < 12; ++i) all.push_back(&Add("u" + std::to_string(i), i % 3 - 1));
    e.Step();
    for (std::size_t i = 0; i < all.size(); i += 2) scene->Destroy(all[i]->gameObject());
    e.Step();
    // Odd numbers survive: u3 and u9 at -1, u1 and u7 at 0, u5 and u11 at 1. Within one order the
    // sequence is that of creation.
    std::vector<std::string> expected;
    for (int order = -1; order <= 1; ++order)
        for (int i = 1; i < 12; i += 2)
            if (i % 3 - 1 == order) expected.push_back("u" + std::to_string(i) + ":Update");
    EXPECT_EQ(Frame(), expected);
}

TEST_F(FrameHooksTest, DestroyingOneComponentOfAnObjectKeepsTheOthersRunning) {
    engine::GameObject& obj = scene->CreateObject("obj");
    Logger& a = obj.AddComponent<Logger>(log, "a");
    obj.AddComponent<Logger>(log, "b");
    e.Step();
    // Unlike a destroyed object, whose components still run the frame, a component destroyed by
    // itself gets no further Update; its OnDestroy follows at the end of the same step.
    scene->Destroy(a);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b:Update", "a:OnDestroy"})) << "a component destroyed is out at once";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b:Update"}));
}

}  // namespace
