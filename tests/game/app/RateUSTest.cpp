// The rate-us flow: a request, then a launch with what it returned; a failed request ends it quietly.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/services/ScriptedReviewService.h"
#include "game/app/RateUS.h"
#include "support/TestScene.h"

namespace {

using engine::ReviewErrorCode;
using game::RateUS;

// Presses the rate-us button against a scripted service whose answers a test can fail or hold
// back, then counts requests, launches and clients. The service is handed over through a static
// call, so SetUp sets it before each test and TearDown clears it while the fixture's member still
// exists. The flow advances as frames run, which is why each test presses, runs frames and only
// then looks.
class RateUSTest : public ::testing::Test {
protected:
    void SetUp() override { RateUS::UseService(&service); }
    void TearDown() override { RateUS::UseService(nullptr); }

    engine::ScriptedReviewService service;
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    RateUS& rate = scene.CreateObject("RateUs").AddComponent<RateUS>();
};

TEST_F(RateUSTest, AFailedRequestLaunchesNothing) {
    service.requestError = ReviewErrorCode::ServiceUnavailable;
    rate.PressRateUS();
    e.RunFrames(5);
    EXPECT_EQ(service.requests(), 1);
    EXPECT_TRUE(service.launches().empty());
    EXPECT_FALSE(rate.waitingForLaunch());
}

TEST_F(RateUSTest, ASuccessfulRequestIsFollowedByExactlyOneLaunchWithItsInformation) {
    service.holdRequests = true;
    rate.PressRateUS();
    e.RunFrames(3);
    EXPECT_TRUE(service.launches().empty()) << "the launch waits for the request";
    service.CompleteRequests();
    e.RunFrames(5);
    ASSERT_EQ(service.launches().size(), 1u);
    // The id ties the launch to the information that this request returned.
    EXPECT_EQ(service.launches()[0].id, 100u);
    EXPECT_FALSE(rate.waitingForLaunch()) << "the information is let go once the launch is done";
}

TEST_F(RateUSTest, TwoPressesRunTwoFlowsEachWithItsOwnClient) {
    service.holdRequests = true;
    rate.PressRateUS();
    // A frame between the presses lets the first flow start its held request before the second
    // begins.
    e.Step();
    rate.PressRateUS();
    e.Step();
    service.CompleteRequests();
    e.RunFrames(5);
    EXPECT_EQ(service.clientsCreated(), 2);
    ASSERT_EQ(service.launches().size(), 2u);
    // Launches come in press order, client 1 then 2, so the second press has not taken over the
    // first flow's client.
    EXPECT_EQ(service.launchClients(), (std::vector<int>{1, 2}));
    EXPECT_NE(service.launches()[0].id, service.launches()[1].id);
}

TEST_F(RateUSTest, WithoutAServiceThePressDoesNothing) {
    RateUS::UseService(nullptr);
    rate.PressRateUS();
    e.RunFrames(3);
    EXPECT_EQ(service.clientsCreated(), 0);
}

}  // namespace
