// Our rating panel behind the local review service: shown through the rate-us flow at most once in 30
// days, reported when it really shows, closed by a star or by "Not now".
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/AnalyticsReporter.h"
#include "engine/services/LocalReviewService.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AnalyticsEvents.h"
#include "game/app/RateUS.h"
#include "game/app/RatingPanel.h"
#include "support/SharedContent.h"
#include "support/TapControl.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

using game::RatingPanel;

// A press on the rate-us component reaches the local review service, whose callback finds or
// builds the panel and hands it the function to call on closing. That call ends the launch, and a
// chosen star ends up as a line in the reviews file. The tests move the calendar by changing one
// day number that the service reads through a lambda, and they count showings from the recorded
// analytics.
class RatingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs.Load();
        game::AnalyticsEvents::SetReporter(&analytics);
        game::RateUS::UseService(&service);
        e.Step();
    }
    void TearDown() override {
        game::RateUS::UseService(nullptr);
        game::AnalyticsEvents::SetReporter(nullptr);
    }
    // A closed panel is still found, and the tests rely on that when they ask shown() after
    // closing it.
    RatingPanel* Panel() { return e.persistentScene().FindObjectOfType<RatingPanel>(true); }
    int ShowReports() {
        // The comparison adds 1 for a matching record and 0 for another.
        int n = 0;
        for (const auto& r : analytics.records) n += r.name == "show_rateus";
        return n;
    }
    void Tap(engine::GameObject& obj) { testing_support::TapControl(e, obj); }
    engine::GameObject& PanelChild(const char* name) {
        return *Panel()->gameObject().FindChild("Panel")->FindChild(name);
    }

    testing_support::TempDir dir{"cogwork-rating"};
    engine::Preferences prefs{dir / "prefs.json"};
    engine::RecordingAnalyticsReporter analytics;
    // A day number, not a date; the service asks for it through its second lambda, so adding to it
    // makes days pass.
    int today = 21000;
    engine::Engine e;
    // Declared after the preferences, folder and engine it uses, so it is destroyed before them.
    engine::LocalReviewService service{
        prefs, dir / "reviews.jsonl",
        [this](std::function<void(int)> closed) {
            RatingPanel::Find(e, testing_support::SharedContent()).Show(std::move(closed));
        },
        [this] { return static_cast<std::int32_t>(today); }};
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    game::RateUS& rate = scene.CreateObject("RateUs").AddComponent<game::RateUS>();
};

TEST_F(RatingPanelTest, ThePressShowsThePanelOnceAndReportsIt) {
    EXPECT_EQ(Panel(), nullptr) << "built only when first needed";
    rate.PressRateUS();
    e.RunFrames(20);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->shown());
    EXPECT_EQ(ShowReports(), 1);
    EXPECT_TRUE(rate.waitingForLaunch()) << "the launch lasts while the panel is up";
}

TEST_F(RatingPanelTest, AStarThanksThenClosesAndTheRatingIsKept) {
    rate.PressRateUS();
    e.RunFrames(20);
    e.time().timeScale = 0;  // a paused game still closes it
    Tap(PanelChild("Star 4"));
    EXPECT_TRUE(Panel()->shown()) << "the lit stars stay a moment";
    EXPECT_EQ(Panel()->_TextPrompt->text, "Thank you!");
    e.RunFrames(60);
    EXPECT_FALSE(Panel()->shown());
    EXPECT_FALSE(rate.waitingForLaunch());
    std::ifstream log(dir / "reviews.jsonl");
    std::string line;
    std::getline(log, line);
    // The 4 comes from the tapped star and the 21000 from the test's day, with the spacing
    // compared exactly.
    EXPECT_EQ(line, "{\"stars\": 4, \"day\": 21000}");
}

TEST_F(RatingPanelTest, NotNowClosesAndTheNextPressWithinThirtyDaysShowsNothing) {
    rate.PressRateUS();
    e.RunFrames(20);
    Tap(PanelChild("NotNow"));
    EXPECT_FALSE(Panel()->shown());
    // Day 21012 is 12 days after the first showing, inside the 30.
    today += 12;
    rate.PressRateUS();
    e.RunFrames(20);
    EXPECT_FALSE(Panel()->shown());
    EXPECT_EQ(ShowReports(), 1) << "only a panel really shown is reported";
    // Day 21042 is 42 days after the panel last showed and 30 after the press that showed nothing.
    today += 30;
    rate.PressRateUS();
    e.RunFrames(20);
    EXPECT_TRUE(Panel()->shown());
    EXPECT_EQ(ShowReports(), 2);
}

TEST_F(RatingPanelTest, ThePanelOutlivesTheSceneItWasOpenedFrom) {
    rate.PressRateUS();
    e.RunFrames(20);
    RatingPanel* panel = Panel();
    testing_support::LoadScene(
        e, [](engine::Scene&) {}, "Other");
    e.Step();
    // The same pointer means the panel was kept, not built again in the new scene.
    EXPECT_EQ(Panel(), panel);
    EXPECT_TRUE(panel->shown());
}

}  // namespace
