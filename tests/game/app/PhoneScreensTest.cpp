// Every screen and panel of the game at a phone's size, as drawn: the battle with its bar, offers, offer
// lines, lessons, notices, banners and results; the lobby's three screens with their cards and slots;
// settings, terms, privacy and the rating panel. Filled with the longest texts the content gives and the
// largest numbers a save can hold, no text leaves its box or the screen, every text is at least 22 logical
// pixels and every control a finger presses at least 80 both ways.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Label.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/app/RatingPanel.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/OfferInfo.h"
#include "game/gears/SlaveGear.h"
#include "game/level/BossMessage.h"
#include "game/level/FinishWindow.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/FloorMessage.h"
#include "game/level/GameManager.h"
#include "game/level/HomeNotify.h"
#include "game/level/PausePanel.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/UnitPlace.h"
#include "game/scene/BattleScene.h"
#include "game/scene/FloorSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "support/ScreenAudit.h"
#include "support/ScriptedInput.h"
#include "support/SharedContent.h"
#include "support/TempDir.h"

namespace {

using testing_support::ScreenAudit;

// The highest balance the game keeps, used for the wave and reward numbers of the results too, so
// that the labels are measured at their longest.
constexpr int kLargest = game::MoneyManager::_MaxBalance;
constexpr engine::Vec2 kOnTheWall{360, 220};

// The Visit methods walk through the game and call look at every stop. A test sets look to its own
// audit and then calls VisitEverything, so both tests see the same screens in the same order. look
// must be set first, since calling an empty std::function throws.
class PhoneScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
        // The builders keep this pointer and run only when a scene is loaded, so it has to refer
        // to content that outlives the fixture, as the shared one does.
        const game::GameContent* c = &testing_support::SharedContent();
        e.sceneLoader().Register(game::BattleScene::kName, [c](engine::Scene& s) { game::BattleScene::Build(s, *c); });
        e.sceneLoader().Register(game::LobbyScene::kName, [c](engine::Scene& s) { game::LobbyScene::Build(s, *c); });
    }
    void TearDown() override { game::EncryptedPrefs::Unconfigure(); }

    // Throws instead of handing back null, so a component that is gone fails the test with a
    // message and not with a crash.
    template <class T>
    T& Find() {
        T* found = e.FindObjectOfType<T>(true);
        if (!found) throw std::logic_error("no such component");
        return *found;
    }
    // Waits before auditing. A stage that may be over within forty frames is audited through look
    // directly.
    void Look(const std::string& where) {
        e.RunFrames(40);  // windows have finished opening; texts are fitted at the end of a frame
        look(where);
    }
    // Called before a scene is loaded, so the scene starts with these balances. The soft money has
    // a key of its own beside the three of MoneyManager.
    void StoreLargestBalances() {
        for (const char* key : {game::MoneyManager::_KeyPapperClips, game::MoneyManager::_KeyCoffeePoints,
                                game::MoneyManager::_KeyGoldenBriefcase})
            game::EncryptedPrefs::SetEncryptedInt(key, kLargest);
        game::EncryptedPrefs::SetEncryptedInt(game::DonutManager::kSoftMoneyKey, kLargest);
    }
    game::SettingsManager& Settings() { return *game::SettingsManager::Instance(); }

    // The windows every scene shares.
    void VisitSharedWindows(const std::string& scene) {
        Settings().PressButtonOpenSettings();
        Look(scene + " settings");
        Settings().PressButtonTOS();
        Look(scene + " terms");
        // Terms and privacy are closed by the same button, so the first is closed before the
        // second is opened.
        Settings().PressButtonCloseInfo();
        Settings().PressButtonPrivacy();
        Look(scene + " privacy");
        Settings().PressButtonCloseInfo();
        Settings().PressButtonSave();
        e.RunFrames(30);
        game::RatingPanel& rating = game::RatingPanel::Find(e, testing_support::SharedContent());
        rating.Show([](int) {});
        Look(scene + " rating");
        rating.PressStar(5);
        e.RunFrames(3);
        // Audited three frames after the star is pressed, without the forty frames of Look, in
        // which the thanks could already be gone. The ninety frames that follow let the panel
        // close before the next screen.
        look(scene + " rating thanks");
        e.RunFrames(90);
    }

    // The order counts. The new save brings up the first lesson, which has to be seen before the
    // hints are suppressed; the empty office notice needs a field without gears, so the wave comes
    // later; and the results come last.
    void VisitBattle() {
        StoreLargestBalances();
        e.LoadSceneNow(game::BattleScene::kName);
        e.RunFrames(90);
        auto& hints = Find<game::FirstBattleHints>();
        auto& offers = Find<game::GearsChoise>();
        auto& gm = Find<game::GameManager>();
        // A failed ASSERT leaves just this method, so VisitEverything would still go on to the
        // lobby.
        ASSERT_EQ(hints.Showing(), game::FirstBattleHints::Hint::FirstGear);
        Look("battle, the first lesson");
        for (game::GearPlaceChoise* slot : {offers._Place_1, offers._Place_2, offers._Place_3}) {
            // The lines about an offer are written for a SlaveGear, so a slot that is empty or
            // holds another kind of gear stops the visit here.
            auto* gear = dynamic_cast<game::SlaveGear*>(slot->PlacedGear());
            ASSERT_NE(gear, nullptr);
            Find<game::OfferInfo>().ShowAbout(*gear);
            Look("battle, the line about " + game::OfferInfo::AboutLine(*gear));
            Find<game::OfferInfo>().ShowCannotAfford(*gear);
            Look("battle, an offer refused");
        }
        // Prices grow every wave and saturate at the largest integer.
        for (game::GearPlaceChoise* slot : {offers._Place_1, offers._Place_2, offers._Place_3})
            slot->_TextCost->text = std::to_string(std::numeric_limits<int>::max());
        // Just the text of the cost labels has changed. The offers in the slots are not touched,
        // and VisitWave later drags the first of them.
        Look("battle, the largest prices");
        // Each lesson is put straight into the hint's label and shown, which covers them all
        // without playing up to the moment each one appears.
        for (const game::FirstBattleHints::Lesson& lesson : game::FirstBattleHints::kLessons) {
            hints._TextLine->text = lesson.line;
            hints._Vis->SetActive(true);
            Look(std::string("battle, the lesson \"") + lesson.line + "\"");
        }
        // Keeps the lessons out of the screens that follow, so these are audited as they look
        // without one.
        hints.Suppress();
        gm.PressButtonStartWave();  // nothing on the field: the notice says why
        Look("battle, the empty office notice");
        gm.PressButtonCloseEmptyOfficeNotify();
        // The longest names are picked from the content, so a longer floor or enemy name added
        // later is measured without a change here.
        std::string longestBoss, longestFloor;
        for (const game::FloorSO* floor : testing_support::SharedContent().defs().Floors())
            if (floor->FloorName.size() > longestFloor.size()) longestFloor = floor->FloorName;
        for (const auto* enemy : testing_support::SharedContent().defs().Enemies())
            if (enemy->ItemName.size() > longestBoss.size()) longestBoss = enemy->ItemName;
        Find<game::BossMessage>().ShowMessage(longestBoss);
        Look("battle, the boss banner");
        Find<game::BossMessage>().CloseMessage();
        Find<game::FloorMessage>().ShowMessage(longestFloor, 999);
        Look("battle, the floor banner");
        Find<game::FloorMessage>().CloseMessage();
        Find<game::PausePanel>().PressButtonPause();
        Look("battle, paused");
        Find<game::PausePanel>().PressButtonResume();
        Find<game::HomeNotify>().PressButtonGoHome();
        Look("battle, leave for the lobby?");
        // Cancelled and not confirmed, because the rest of the visit needs the battle to stay
        // loaded.
        Find<game::HomeNotify>().PressButtonCancel();
        e.RunFrames(30);
        VisitSharedWindows("battle");
        VisitWave();
        auto& results = Find<game::FinishWindow>();
        // Every number of the results is at its largest at once, the most crowded that the window
        // can be.
        results.ShowWindow(kLargest, kLargest, kLargest);
        results.ShowSummary(kLargest, true, kLargest, kLargest, kLargest);
        Look("battle, the results");
    }

    // A gear on the field and the wave under way, seen through the battle's camera.
    void VisitWave() {
        auto& offers = Find<game::GearsChoise>();
        auto& field = Find<game::GearsFieldManager>();
        engine::Camera& cam = *e.mainCamera();
        game::Gear* offer = offers._Place_1->PlacedGear();
        ASSERT_NE(offer, nullptr);
        // The script drags in screen coordinates, while the offer and the gear place stand in the
        // world, so both ends go through the battle's camera.
        input.script().Drag(cam.WorldToScreen(offer->transform().position()),
                            cam.WorldToScreen(field.GearPlaces[3]->transform().position()), 8);
        // Half a second for the gear to settle in its place; with an empty field the next call
        // would open the notice instead of starting the wave.
        e.RunFrames(30);
        Find<game::GameManager>().PressButtonStartWave();
        e.RunFrames(240);
        Look("battle, a wave under way");
    }

    void VisitLobby() {
        StoreLargestBalances();
        // Marks each employee as bought and at level 9 under keys made from its name. This is done
        // before the scene is loaded, so the cards are built from these values.
        for (const game::PlayerUnitSO* unit : testing_support::SharedContent().defs().Employees()) {
            game::EncryptedPrefs::SetEncryptedInt(game::EmployerPlace::kBoughtKeyPrefix + unit->ItemName, 1);
            game::EncryptedPrefs::SetEncryptedInt(game::EmployerPlace::kLevelKeyPrefix + unit->ItemName, 9);
        }
        e.LoadSceneNow(game::LobbyScene::kName);
        e.RunFrames(10);
        auto& manager = Find<game::LobbyManager>();
        Look("lobby, Play");
        // Raises the lobby's own event for changing screens, with the screen's name, so no tab has
        // to be found and pressed.
        manager.OnChangeScreenEvent.Invoke("Employers");
        Look("lobby, Employers");
        manager.OnChangeScreenEvent.Invoke("Floors");
        Look("lobby, Floors");
        manager.OnChangeScreenEvent.Invoke("Play");
        e.RunFrames(10);
        VisitSharedWindows("lobby");
    }

    // The same lobby without balances or bought employees, whose cards and slots show other texts
    // than in VisitLobby.
    void VisitFreshLobby() {
        e.LoadSceneNow(game::LobbyScene::kName);
        e.RunFrames(10);
        Look("a new player's lobby, Play");
        Find<game::LobbyManager>().OnChangeScreenEvent.Invoke("Employers");
        Look("a new player's lobby, Employers");
    }

    // The new save comes last because it replaces the preferences that the first two visits
    // filled.
    void VisitEverything() {
        VisitBattle();
        VisitLobby();
        VisitFreshLobbyOnANewSave();
    }
    // Uses another file in the same folder, so nothing stored before is read. The assignment
    // destroys the old Preferences while EncryptedPrefs still points to it, so no frame may run
    // and no value may be read before Configure is called again.
    void VisitFreshLobbyOnANewSave() {
        prefs = std::make_unique<engine::Preferences>(dir / "fresh.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
        VisitFreshLobby();
    }

    testing_support::TempDir dir{"cogwork-phone"};
    std::unique_ptr<engine::Preferences> prefs;
    // Declared after the preferences and before input: input is built from the engine, and the
    // engine is destroyed before the preferences.
    engine::Engine e;
    testing_support::ScriptedInput input{e};
    std::function<void(const std::string&)> look;
};

// Covers where texts lie; the other test covers their size. TextFaults reports both kinds, and the
// words "is set at" mark a fault of size. The two tests share that phrase, so a change to it in
// ScreenAudit has to be made in both.
TEST_F(PhoneScreensTest, EveryTextLiesInsideItsBoxAndTheScreen) {
    ScreenAudit audit(e);
    ScreenAudit::Faults faults;
    look = [&](const std::string& where) {
        std::vector<std::string> found;
        for (const std::string& f : audit.TextFaults())
            if (f.find("is set at") == std::string::npos) found.push_back(f);
        for (const std::string& f : audit.LabelsOutsideTheirPanel()) found.push_back(f);
        faults.Add(where, found);
    };
    VisitEverything();
    // Comparing with an empty text prints all the collected faults with their screens, so one run
    // shows everything there is to mend.
    EXPECT_EQ(faults.text(), "");
}

TEST_F(PhoneScreensTest, EveryTextAndControlHasAPhonesSize) {
    ScreenAudit audit(e);
    ScreenAudit::Faults faults;
    look = [&](const std::string& where) {
        std::vector<std::string> found = audit.ControlFaults();
        for (const std::string& f : audit.TextFaults())
            if (f.find("is set at") != std::string::npos) found.push_back(f);
        // Gears and their places are pressed through circle colliders and not through controls of
        // the interface, so they are audited apart. Circles on other objects are left out.
        std::vector<engine::CircleCollider2D*> circles;
        for (engine::CircleCollider2D* c : e.FindObjectsOfType<engine::CircleCollider2D>())
            if (c->GetComponent<game::GearPlace>() || c->GetComponent<game::SlaveGear>()) circles.push_back(c);
        for (const std::string& f : audit.CircleFaults(circles)) found.push_back(f);
        faults.Add(where, found);
    };
    VisitEverything();
    EXPECT_EQ(faults.text(), "");
}

}  // namespace
