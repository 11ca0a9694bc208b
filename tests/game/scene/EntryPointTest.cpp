/*
 * Checks the component that initialises a scene's objects in the order its list gives. Each test
 * builds a small scene with an installer, a service and test components that write a tag to a
 * shared log on Init, then compares the log with the expected order. The tag also shows whether
 * injection had happened by then, so one comparison covers both order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Installer.h"
#include "game/scene/EntryPoint.h"
#include "game/scene/IEntryPointable.h"
#include "support/TestScene.h"

namespace {

class Service : public engine::Component {};

// Logs its tag when initialised, with whether its injected service had arrived by then.
class Initialisable : public engine::Component, public game::IEntryPointable {
  public:
    Initialisable(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    // Leaves the pointer null when nothing is bound, so a missing service appears as extra text in
    // the log instead of ending the test.
    void Inject(engine::DiContainer& c) override { _service = c.TryResolve<Service>(); }
    void Init() override { _log.push_back(_tag + (_service ? "" : " (no service)")); }

  private:
    std::vector<std::string>& _log;
    std::string _tag;
    Service* _service = nullptr;
};

class Binder : public engine::Installer {
  public:
    Service* service = nullptr;
    // Dereferences the pointer, so the service must be assigned while the scene is being built,
    // before the bindings are installed.
    void InstallBindings(engine::DiContainer& c) override { c.BindInstance(*service); }
};

class EntryPointTest : public ::testing::Test {
  protected:
    // Builds a scene whose entry point lists `names` in order; objects are made in the reverse order, and
    // only those named in `withEntry` carry an initialisable component.
    void Load(const std::vector<std::string>& names, const std::vector<std::string>& withEntry,
              bool entryPointFirst = false) {
        testing_support::LoadScene(e, [&](engine::Scene& s) {
            auto& binder = s.CreateObject("installer").AddComponent<Binder>();
            binder.service = &s.CreateObject("service").AddComponent<Service>();
            game::EntryPoint* entry = nullptr;
            // The entry point is made either before or after the listed objects, which changes
            // whether it wakes ahead of them.
            if (entryPointFirst) entry = &s.CreateObject("EntryPoint").AddComponent<game::EntryPoint>();
            std::vector<engine::GameObject*> objects(names.size());
            // Counts down from the last index to 0 without letting the unsigned index wrap inside
            // the loop. For the names a and b it makes b first but still stores a at index 0, so
            // an entry point that followed creation order would log b before a.
            for (std::size_t i = names.size(); i-- > 0;) {
                objects[i] = &s.CreateObject(names[i]);
                for (const std::string& n : withEntry)
                    if (n == names[i]) objects[i]->AddComponent<Initialisable>(log, names[i]);
            }
            if (!entryPointFirst) entry = &s.CreateObject("EntryPoint").AddComponent<game::EntryPoint>();
            // Assigned last, when every pointer is filled in, and still inside the scene builder,
            // so the list is complete before the entry point runs.
            entry->_EntryPoints = objects;
        });
    }

    engine::Engine e;
    std::vector<std::string> log;
};

TEST_F(EntryPointTest, InitialisesInTheAuthoredOrderWithServicesInjected) {
    Load({"LevelManager", "GameManager", "DonutManager", "PlayerManager", "SpawnManager"},
         {"LevelManager", "GameManager", "DonutManager", "PlayerManager", "SpawnManager"});
    EXPECT_EQ(log, (std::vector<std::string>{"LevelManager", "GameManager", "DonutManager", "PlayerManager",
                                             "SpawnManager"}));
}

// With the entry point first in the scene, initialising without waiting for injection would log "a
// (no service)".
TEST_F(EntryPointTest, ServicesArriveBeforeInitEvenWhenTheEntryPointWakesFirst) {
    Load({"a", "b"}, {"a", "b"}, /*entryPointFirst=*/true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EntryPointTest, SkipsAnObjectWithoutAnInitialisableComponent) {
    Load({"a", "plain", "b"}, {"a", "b"});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// Two components on one object give one log entry, the first added. The null in the list must be
// passed over without stopping the run.
TEST_F(EntryPointTest, InitialisesOnlyTheFirstInitialisableComponentOfAnObject) {
    testing_support::LoadScene(e, [&](engine::Scene& s) {
        auto& binder = s.CreateObject("installer").AddComponent<Binder>();
        binder.service = &s.CreateObject("service").AddComponent<Service>();
        engine::GameObject& both = s.CreateObject("both");
        both.AddComponent<Initialisable>(log, "first");
        both.AddComponent<Initialisable>(log, "second");
        s.CreateObject("EntryPoint").AddComponent<game::EntryPoint>()._EntryPoints = {&both, nullptr};
    });
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(EntryPointTest, RunsOnceForTheScene) {
    Load({"a"}, {"a"});
    // Loading has already filled the log, so these frames would add a second "a" if the entry
    // point ran again.
    e.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

}  // namespace
