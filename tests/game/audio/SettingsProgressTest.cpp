// "Back up progress" and "Restore progress" in the settings: a backup of what is stored, a restore that
// checks the file first and changes nothing when it is refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SaveBackup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ProgressTransfer.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "support/SharedContent.h"
#include "support/TapControl.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

using game::EncryptedPrefs;
using game::SettingsManager;

// Taps the backup and restore rows of an open settings window and follows the result through the
// installed ProgressTransfer to the caption of the status row. The fake transfer answers within
// the call, so a test can read Status right after a tap. For a restore, the test fills toPick
// before tapping. The temporary folder shows whether the restore left a copy of the earlier save.
constexpr const char* kKey = "abcdefghijklmnop";
// Frames for the window to finish growing, so that buttons are measured and tapped at their final
// place.
constexpr int kOpeningFrames = 20;

// Keeps the offered backup and hands out the text a test chose, as a download and a file picker would.
class FakeTransfer : public game::ProgressTransfer {
public:
    // The text given to done is what the window shows as its status, which is how a test knows the
    // answer arrived.
    void Offer(const std::string& text, const Done& done) override {
        offered = text;
        done("Backed up");
    }
    // Calls chosen every time, with an empty text if the test set none; done is left unused, so a
    // picker that reports back by itself is not played here.
    void Pick(const std::function<void(const std::string&)>& chosen, const Done&) override { chosen(toPick); }
    std::string offered;
    std::string toPick;
};

class SettingsProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs.Load();
        EncryptedPrefs::Configure(&prefs, kKey);
        // Installed before the scene is built, so the window never meets another transfer.
        game::ProgressTransfer::Use(&transfer);
        e = std::make_unique<engine::Engine>();
        testing_support::LoadScene(
            *e, [](engine::Scene& s) { game::SettingsWindowBuilder::Build(s, testing_support::SharedContent()); },
            "Settings");
        e->Step();
        SettingsManager::Instance()->PressButtonOpenSettings();
        e->RunFrames(kOpeningFrames);
    }
    // The engine goes while transfer and preferences are still in place; then both global pointers
    // are cleared, since they point at members of this fixture.
    void TearDown() override {
        e.reset();
        game::ProgressTransfer::Use(nullptr);
        EncryptedPrefs::Unconfigure();
    }
    // The name must be that of an existing row, as the lookups are not checked.
    engine::GameObject& Row(const char* name) {
        return *SettingsManager::Instance()->_Vis->FindChild("Rows")->FindChild(name);
    }
    void Tap(engine::GameObject& obj) { testing_support::TapControl(*e, obj); }
    std::string Status() { return Row("ProgressStatus").FindChild("Caption")->GetComponent<engine::Label>()->text; }

    // Has to be declared before prefs, whose initialiser takes its path from it.
    testing_support::TempDir dir{"cogwork-progress"};
    engine::Preferences prefs{dir / "prefs.json"};
    FakeTransfer transfer;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(SettingsProgressTest, TheButtonsAreLargeEnoughToPressAndRead) {
    for (const char* name : {"BackUpProgress", "RestoreProgress"}) {
        SCOPED_TRACE(name);
        engine::GameObject& button = *Row(name).FindChild("Button");
        engine::Rect r = button.GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_GE(r.h, 80);
        EXPECT_GE(r.w, 80);
        EXPECT_GE(button.GetComponent<engine::Label>()->fontSize, 22);
    }
    engine::Rect panel = SettingsManager::Instance()->_Vis->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(panel.y, 0) << "the grown panel stays on the screen";
    EXPECT_LE(panel.y + panel.h, e->screenHeight());
    EXPECT_EQ(Row("BackUpProgress").FindChild("Button")->GetComponent<engine::Label>()->text, "Back up progress");
    EXPECT_EQ(Row("RestoreProgress").FindChild("Button")->GetComponent<engine::Label>()->text, "Restore progress");
}

TEST_F(SettingsProgressTest, BackUpOffersTheStoredValuesAndRestoreBringsThemBack) {
    // The test does not save this value itself, yet the backup has to contain it.
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 700);
    Tap(*Row("BackUpProgress").FindChild("Button"));
    ASSERT_FALSE(transfer.offered.empty());
    EXPECT_EQ(Status(), "Backed up");
    engine::SaveBackup::Read read = engine::SaveBackup::Parse(transfer.offered);
    ASSERT_TRUE(read.ok) << read.problem;

    // Overwrites the 700, so reading 700 again after the restore proves it came from the backup
    // text.
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 3);
    transfer.toPick = transfer.offered;
    Tap(*Row("RestoreProgress").FindChild("Button"));
    EXPECT_EQ(Status(), "Progress restored");
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("PapperClipsCount"), 700);
    // A restore that goes through leaves a copy beside the save file.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.before-restore"));
}

TEST_F(SettingsProgressTest, ARefusedFileChangesNothingAndSaysWhy) {
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 42);
    prefs.Save();
    // Well-formed JSON with the wrong format name, so the refusal has to come from checking the
    // content, not from a parse error.
    transfer.toPick = "{\"format\": \"something else\"}";
    Tap(*Row("RestoreProgress").FindChild("Button"));
    EXPECT_NE(Status().find("Not restored"), std::string::npos) << Status();
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("PapperClipsCount"), 42);
    // No copy either: the file is judged before anything on disk is touched.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.before-restore"));
}

}  // namespace
