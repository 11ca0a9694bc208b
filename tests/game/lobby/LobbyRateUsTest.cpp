// The lobby's rate-us star beside Start runs the review flow through the pointer.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/services/ScriptedReviewService.h"
#include "game/app/RateUS.h"

namespace {

using lobby_testing::LobbyFixture;

class LobbyRateUs : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // UseService is called on the class, not on one star, so the pointer is set before the
        // lobby opens. TearDown passes null because the service is a member of this fixture and
        // dies with it, and a later test must not reach it.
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
