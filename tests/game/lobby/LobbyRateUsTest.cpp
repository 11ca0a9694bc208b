// The lobby's rate-us star beside Start runs the review flow through the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LobbyFixture.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/ScriptedReviewService.h"
#include "game/app/RateUS.h"

namespace {

using lobby_testing::LobbyFixture;

// Taps the rate-us star in the open lobby and watches the review service behind it. One fixture
// uses a scripted service that counts clients and launches, the other the local service with its
// rating panel replaced by a callback. Both hand the service to RateUS after the base SetUp, and
// take it back with nullptr before the base TearDown, while the service object still exists.
class LobbyRateUs : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        game::RateUS::UseService(&service);
    }
    void TearDown() override {
        game::RateUS::UseService(nullptr);
        LobbyFixture::TearDown();
    }
    engine::ScriptedReviewService service;
};

TEST_F(LobbyRateUs, TheStarBesideStartAsksForAReviewFlowAndLaunchesIt) {
    OpenLobby();
    e.RunFrames(30);
    TapOn(Find<game::RateUS>());
    e.RunFrames(5);
    EXPECT_EQ(service.clientsCreated(), 1);
    ASSERT_EQ(service.launches().size(), 1u);
    EXPECT_EQ(e.activeScene()->name(), "Lobby") << "the star starts nothing else";
}

}  // namespace

namespace {

// With the game's own service: the first press shows the rating panel; once rated, a press thanks the
// player instead of doing nothing visible.
class LobbyRateUsOnce : public lobby_testing::LobbyFixture {
protected:
    // The base SetUp runs first because the service is built from the fixture's prefs and dir. The
    // panel callback only counts the showing and keeps the closed function, so the test decides
    // when the panel closes and with which rating.
    void SetUp() override {
        LobbyFixture::SetUp();
        service = std::make_unique<engine::LocalReviewService>(
            *prefs, dir / "reviews.jsonl",
            [this](std::function<void(int)> closed) {
                ++shown;
                close = std::move(closed);
            },
            [] { return 20000; });
        game::RateUS::UseService(service.get());
    }
    void TearDown() override {
        game::RateUS::UseService(nullptr);
        LobbyFixture::TearDown();
    }
    std::function<void(int)> close;
    int shown = 0;
    std::unique_ptr<engine::LocalReviewService> service;
};

TEST_F(LobbyRateUsOnce, AfterARatingTheStarSaysThanks) {
    OpenLobby();
    e.RunFrames(30);
    auto& rate = Find<game::RateUS>();
    EXPECT_FALSE(rate.thanksShown());
    TapOn(rate);
    e.RunFrames(5);
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(rate.thanksShown()) << "the panel itself answers this press";
    // Answers the kept panel with a rating of 5. Until this call the first press is still open.
    close(5);
    e.RunFrames(5);
    TapOn(rate);
    e.RunFrames(5);
    EXPECT_EQ(shown, 1) << "rated: the panel does not come back";
    EXPECT_TRUE(rate.thanksShown());
    // Turns the seconds into frames at 60 a second and adds five, so that rounding cannot end the
    // wait too early.
    e.RunFrames(static_cast<int>(game::RateUS::kThanksSeconds * 60) + 5);
    EXPECT_FALSE(rate.thanksShown()) << "and the thanks go by themselves";
}

}  // namespace
