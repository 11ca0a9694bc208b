// The social platform layer: initialisation and its completions, visibility, and the local activation log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/LocalSocialPlatform.h"
#include "engine/services/ScriptedSocialPlatform.h"
#include "support/TempDir.h"

namespace {

TEST(LocalSocialPlatform, InitialisesOnTheNextFrameAndCompletesEveryWaitingCaller) {
    testing_support::TempDir dir{"cogwork-social"};
    engine::LocalSocialPlatform social(dir / "social.jsonl");
    int completions = 0;
    social.Init([&] { ++completions; });
    social.Init([&] { ++completions; });
    // Init only queues its completion. Callers can therefore finish their own setup before the
    // callback runs in Update.
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(completions, 0);
    social.Update();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completions, 2);
    social.Update();
    EXPECT_EQ(completions, 2) << "each completion runs once";
    social.Init([&] { ++completions; });
    EXPECT_EQ(completions, 3) << "an initialised platform completes at once";
}

TEST(LocalSocialPlatform, KeepsOneLinePerActivationOnceInitialised) {
    testing_support::TempDir dir{"cogwork-social"};
    engine::LocalSocialPlatform social(dir / "social.jsonl");
    // This call is dropped and not counted either: after three calls in all, the last line below
    // says 2.
    social.ActivateApp();
    EXPECT_FALSE(std::filesystem::exists(dir / "social.jsonl")) << "nothing before it is initialised";
    // An empty completion must be accepted, and Update must not try to call it.
    social.Init({});
    social.Update();
    social.ActivateApp();
    social.ActivateApp();
    std::ifstream in(dir / "social.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match just at the start, so this tests the beginning
    // of the line. The time after it changes from run to run and is left out.
    EXPECT_EQ(lines[1].rfind("{\"event\": \"activate_app\", \"count\": 2, \"at\": \"", 0), 0u) << lines[1];
}

TEST(LocalSocialPlatform, AnUnwritableLogLosesTheLineButNotTheGame) {
    engine::LocalSocialPlatform social("/nonexistent/folder/social.jsonl");
    social.Init({});
    social.Update();
    social.ActivateApp();
    // The count rises although the folder does not exist and no line could be written.
    EXPECT_EQ(social.activations(), 1);
}

TEST(SocialPlatform, TheVisibilityCallbackHearsOnlyChangesAndOutlivesAFailedInit) {
    engine::ScriptedSocialPlatform social;
    // Set before Init, which reads the outcome to decide how it ends.
    social.outcome = engine::ScriptedSocialPlatform::InitOutcome::Fail;
    std::vector<bool> heard;
    social.Init({}, [&](bool shown) { heard.push_back(shown); });
    EXPECT_FALSE(social.IsInitialized());
    social.SetGameShown(false);
    social.SetGameShown(false);
    social.SetGameShown(true);
    // The repeated false is not reported. The first one is, so the game counts as shown to begin
    // with.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    social.outcome = engine::ScriptedSocialPlatform::InitOutcome::Succeed;
    social.Init({});  // a retry without a visibility callback keeps the first one
    social.SetGameShown(false);
    // The third entry can reach the list only through the callback given to the failed Init.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SocialPlatform, AHeldInitCompletesLateWithItsOutcome) {
    engine::ScriptedSocialPlatform social;
    // Has to be set before Init, which would otherwise complete within the call. CompleteInit then
    // ends the held one and returns whether there was one to end.
    social.holdInit = true;
    bool done = false;
    social.Init([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_TRUE(social.CompleteInit());
    EXPECT_TRUE(done);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_FALSE(social.CompleteInit()) << "nothing left to complete";
}

}  // namespace
