/*
 * Gives each test its own save, engine and reporter, and points the game's global preferences and
 * analytics hooks at them until TearDown lets go. A test normally stores its values first, then
 * calls OpenLobby, because the scene reads them while it is built. The lookup helpers then find
 * live components by name and throw when there is no match, which googletest reports as a failure
 * of that test. Actions go either through TapOn, which needs the control to be on screen, or
 * straight to a component's handler.
 */
#pragma once
// The real lobby scene, built headless from the game's own content on a fresh save, with a store, a
// recording analytics reporter and a scripted pointer. Balances and stored keys can be set before the
// lobby opens; taps go through the pointer to the controls' rectangles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/AnalyticsReporter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/AnalyticsEvents.h"
#include "game/app/GameContent.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/LobbyButton.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyScreen.h"
#include "game/lobby/LobbyScreenEmployers.h"
#include "game/lobby/UnitPlace.h"
#include "game/lobby/UnitReplaceButton.h"
#include "game/scene/BattleScene.h"
#include "game/scene/PlayerUnitSO.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"

namespace lobby_testing {

class LobbyFixture : public ::testing::Test {
protected:
    static constexpr const char* kKey = "abcdefghijklmnop";

    void SetUp() override {
        // The content is loaded once per test process and shared, which saves reading it again for
        // each test. It must stay unchanged, so tests that need other data work on a copy.
        static const auto shared = std::make_shared<game::GameContent>(COGWORK_TEST_CONTENT_DIR);
        content = shared;
        RegisterScenes();
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), kKey);
        game::AnalyticsEvents::SetReporter(&analytics);
    }
    // The steps capture a raw pointer to the current content, so this must be called again
    // whenever content is replaced; otherwise the scenes would be built from the old object.
    void RegisterScenes() {
        const game::GameContent* c = content.get();
        e.sceneLoader().RegisterSteps(game::LobbyScene::kName,
                                      [c](engine::Scene& s) { return game::LobbyScene::Steps(s, *c); });
        e.sceneLoader().RegisterSteps(game::BattleScene::kName,
                                      [c](engine::Scene& s) { return game::BattleScene::Steps(s, *c); });
    }
    // A copy of the content whose employees file is edited first (for instance so that no one is free).
    void UseEditedEmployees(const std::function<void(nlohmann::json&)>& edit) {
        namespace fs = std::filesystem;
        // The copy lives in the test's temporary directory, so the edit never reaches the real
        // content.
        fs::path copy = dir / "content";
        fs::copy(COGWORK_TEST_CONTENT_DIR, copy, fs::copy_options::recursive);
        fs::path file = copy / "defs" / "employees.json";
        nlohmann::json defs = nlohmann::json::parse(std::ifstream(file));
        edit(defs);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before GameContent reads it below.
        std::ofstream(file) << defs.dump(2);
        content = std::make_shared<game::GameContent>(copy);
        RegisterScenes();
    }
    // Every employee costs coffee points to hire, the cheapest 10.
    void UseNoFreeEmployees() {
        UseEditedEmployees([](nlohmann::json& defs) {
            int cost = 10;
            // Prices rise by one in file order: 10, 11, 12 and so on, so none is 0 and none is
            // equal to another.
            for (auto& employee : defs["employees"]) employee["BuyCost"] = cost++;
        });
    }

    void TearDown() override {
        // Both hooks hold pointers to members of this fixture, so they are cleared here, before
        // those members are destroyed.
        game::AnalyticsEvents::SetReporter(nullptr);
        game::EncryptedPrefs::Unconfigure();
    }

    // Balances go into the save before the lobby's store loads them.
    void StoreBalances(int papperClips, int coffeePoints) {
        game::EncryptedPrefs::SetEncryptedInt(game::MoneyManager::_KeyPapperClips, papperClips);
        game::EncryptedPrefs::SetEncryptedInt(game::MoneyManager::_KeyCoffeePoints, coffeePoints);
    }
    void StoreInt(const std::string& key, int value) { game::EncryptedPrefs::SetEncryptedInt(key, value); }
    // The default fallback of -1 tells a missing key apart from a stored 0.
    int StoredInt(const std::string& key, int fallback = -1) {
        return game::EncryptedPrefs::GetEncryptedInt(key, fallback);
    }
    std::string StoredString(const std::string& key) { return game::EncryptedPrefs::GetEncryptedString(key, "-"); }

    void OpenLobby() {
        // A failed ASSERT leaves only this helper, not the calling test; the test carries on to
        // its next line.
        ASSERT_TRUE(e.LoadSceneNow(game::LobbyScene::kName));
        e.Step();
    }

    template <class T>
    T& Find() {
        T* found = e.activeScene()->FindObjectOfType<T>(true);
        if (!found) throw std::logic_error("the lobby has no such component");
        return *found;
    }
    game::LobbyManager& manager() { return Find<game::LobbyManager>(); }
    engine::ScrollRect& EmployeeList() {
        return *Find<game::LobbyScreenEmployers>().gameObject().GetComponentInChildren<engine::ScrollRect>(true);
    }
    game::MoneyManager& money() { return *game::MoneyManager::Instance(); }

    game::EmployerPlace& Card(const std::string& name) {
        // Places without a unit are skipped before the name is compared.
        for (game::EmployerPlace* place : manager().EmployerPlaces())
            if (place->UnitSO() && place->UnitSO()->ItemName == name) return *place;
        throw std::logic_error("no card for " + name);
    }
    game::UnitPlace& Slot(int id) {
        for (game::UnitPlace* slot : manager().UnitPlaces())
            if (slot->PlaceID() == id) return *slot;
        throw std::logic_error("no slot " + std::to_string(id));
    }
    game::LobbyButton& Tab(const std::string& name) {
        for (game::LobbyButton* tab : e.activeScene()->FindObjectsOfType<game::LobbyButton>(true))
            if (tab->_ButtonName == name) return *tab;
        throw std::logic_error("no tab " + name);
    }
    game::LobbyScreen& Screen(const std::string& name) {
        for (game::LobbyScreen* screen : e.activeScene()->FindObjectsOfType<game::LobbyScreen>(true))
            if (screen->_ScreenName == name) return *screen;
        throw std::logic_error("no screen " + name);
    }
    // This looks at the whole chain of parents, so a screen whose own flag is on but whose parent
    // is hidden counts as not shown.
    bool Shown(const std::string& screen) { return Screen(screen)._Vis->activeInHierarchy(); }
    // The reference points into the current content, so fetch it after any edit of the employees.
    // Tests can compare its address with a slot's unit because the scene is built from the same
    // content.
    const game::PlayerUnitSO& Employee(const std::string& name) {
        for (const game::PlayerUnitSO* unit : content->defs().Employees())
            if (unit->ItemName == name) return *unit;
        throw std::logic_error("no employee " + name);
    }

    // A press and release at the middle of a control's rectangle, through the engine's pointer.
    void TapOn(engine::Component& control, engine::Vec2 offset = {0, 0}) {
        auto* rect = control.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        // The rectangle is measured at the moment of the tap, so scrolling or moving the control
        // beforehand is taken into account. A control at x 100 with width 40 is tapped at x 120,
        // plus any offset.
        engine::Rect r = rect->CanvasRect();
        input.Tap({r.x + r.w / 2 + offset.x, r.y + r.h / 2 + offset.y});
        // Frames have to run for the engine to handle the scripted press and release.
        e.RunFrames(2);
    }

    // Declaration order matters, since members are destroyed in reverse: the input goes before the
    // engine it refers to, and the engine before the reporter, preferences, directory and content
    // that it or the game may still use.
    std::shared_ptr<const game::GameContent> content;
    testing_support::TempDir dir{"cogwork-lobby"};
    std::unique_ptr<engine::Preferences> prefs;
    engine::RecordingAnalyticsReporter analytics;
    engine::Engine e;
    testing_support::ScriptedInput input{e};
};

}  // namespace lobby_testing
