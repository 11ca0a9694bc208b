// Our own review service: at most one rating panel in 30 days, counted from a day kept in the save.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/services/LocalReviewService.h"
#include "support/TempDir.h"

namespace {

using engine::LocalReviewService;

// The service takes its clock and its panel as callbacks. A test moves the day by changing today
// and ends the panel by calling close, so no real date or window is involved.
class LocalReviewServiceTest : public ::testing::Test {
protected:
    void SetUp() override { prefs.Load(); }
    // A request and a launch, as the rate-us button makes them; true when the panel was shown.
    bool Ask() {
        // The counter is never reset, so a panel is recognised by the rise during this call. The
        // operation is kept in launch, replacing the one before it.
        int before = shown;
        auto client = service.CreateClient();
        auto request = client->RequestReviewFlow();
        EXPECT_TRUE(request->isDone);
        EXPECT_EQ(request->error, engine::ReviewErrorCode::NoError);
        launch = client->LaunchReviewFlow(request->info);
        return shown > before;
    }

    testing_support::TempDir dir{"cogwork-review"};
    engine::Preferences prefs{dir / "prefs.json"};
    int today = 20000;
    int shown = 0;
    std::function<void(int)> close;
    std::shared_ptr<engine::ReviewLaunchOperation> launch;
    // Declared last because it is built from prefs and dir and its callbacks use the members
    // above; it is also destroyed first.
    LocalReviewService service{prefs, dir / "reviews.jsonl",
                               [this](std::function<void(int)> closed) {
                                   ++shown;
                                   close = std::move(closed);
                               },
                               [this] { return static_cast<std::int32_t>(today); }};
};

TEST_F(LocalReviewServiceTest, TheFirstLaunchShowsThePanelAndCompletesWhenItCloses) {
    ASSERT_TRUE(Ask());
    EXPECT_FALSE(launch->isDone);
    // The day is stored when the panel appears, not when it closes, so quitting with the panel
    // open still uses up the quota.
    EXPECT_EQ(prefs.GetInt(LocalReviewService::kShownDayKey, -1), today);
    close(4);
    EXPECT_TRUE(launch->isDone);
    std::ifstream log(dir / "reviews.jsonl");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "{\"stars\": 4, \"day\": 20000}");
}

struct QuotaCase {
    const char* name;
    int daysLater;
    bool showsAgain;
};

class ReviewQuotaTest : public LocalReviewServiceTest, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(ReviewQuotaTest, ThePanelComesBackOnlyAfterThirtyDays) {
    ASSERT_TRUE(Ask());
    // The first panel must be closed, or the second launch would be refused for the open panel and
    // not for the quota. Zero stars stands for no rating.
    close(0);
    today += GetParam().daysLater;
    EXPECT_EQ(Ask(), GetParam().showsAgain);
    // Ask has replaced launch, so this looks at the second one: a panel that was shown is still
    // open and its launch is pending.
    EXPECT_EQ(launch->isDone, !GetParam().showsAgain) << "a launch with nothing to show completes at once";
}

// The panel was shown on day 20000, so day 20029 is refused and day 20030 allowed. With the clock
// set back to 19997 the stored day lies in the future, and that must not block the panel.
INSTANTIATE_TEST_SUITE_P(Days, ReviewQuotaTest,
                         ::testing::Values(QuotaCase{"SameDay", 0, false}, QuotaCase{"TwentyNineDays", 29, false},
                                           QuotaCase{"ThirtyDays", 30, true}, QuotaCase{"AYearLater", 365, true},
                                           QuotaCase{"ClockSetBack", -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalReviewServiceTest, TheDayShownSurvivesARestart) {
    ASSERT_TRUE(Ask());
    close(0);
    ASSERT_TRUE(prefs.Save());
    engine::Preferences reopened(dir / "prefs.json");
    reopened.Load();
    // A second service on the reopened file asks on day 20010, inside the thirty days, so its
    // refusal can come only from the saved day.
    LocalReviewService next(
        reopened, dir / "reviews.jsonl", [this](std::function<void(int)>) { ++shown; },
        [this] { return static_cast<std::int32_t>(today + 10); });
    EXPECT_FALSE(next.MayShowToday());
}

TEST_F(LocalReviewServiceTest, NotNowRecordsNoRating) {
    ASSERT_TRUE(Ask());
    close(0);
    EXPECT_FALSE(std::filesystem::exists(dir / "reviews.jsonl"));
}

TEST_F(LocalReviewServiceTest, ASecondLaunchWhileThePanelIsUpShowsNothingMore) {
    ASSERT_TRUE(Ask());
    auto first = launch;
    // Forty days are past the quota, which leaves the open panel as the one reason to refuse.
    today += 40;
    EXPECT_FALSE(Ask());
    EXPECT_TRUE(launch->isDone);
    // The refused launch did not replace close, so this still ends the first panel, and the first
    // operation completes with it.
    close(5);
    EXPECT_TRUE(first->isDone);
}

}  // namespace
