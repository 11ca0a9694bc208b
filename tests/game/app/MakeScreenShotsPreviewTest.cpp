// Promotional pictures: one figure at a time, a picture half a second apart, then it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "game/app/MakeScreenShotsPreview.h"
#include "support/TestScene.h"

namespace {

using game::MakeScreenShotsPreview;

// What held at the moment a picture was saved: its file, the game time, and which of the figures
// were active.
struct Shot {
    std::string file;
    double at;
    std::vector<bool> shown;
};

TEST(MakeScreenShotsPreview, ThreeFiguresGiveThreeFilesHalfASecondApartAndThenItStops) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    std::vector<engine::GameObject*> figures;
    for (const char* name : {"Intern", "Clerk", "Mail Clerk"}) figures.push_back(&scene.CreateObject(name));
    auto& preview = scene.CreateObject("Preview").AddComponent<MakeScreenShotsPreview>();
    for (auto* f : figures) preview.Dragons.push_back(f);
    preview._OutputDir = "shots";
    std::vector<Shot> shots;
    // Takes the place of writing a picture. The figures are looked at inside the call, because by
    // the end of the run all of them are hidden again. Returning true reports the picture as
    // written.
    preview._SaveScreen = [&](const std::string& file) {
        Shot s{file, e.time().time, {}};
        for (auto* f : figures) s.shown.push_back(f->activeSelf());
        shots.push_back(s);
        return true;
    };
    int finished = 0;
    preview.OnFinished.Add([&] { ++finished; });
    // Five seconds, while the last picture is due at about 2.1 + 0.5 + 0.5 = 3.1, so a fourth
    // picture or a second finish would have time to show.
    e.RunFrames(60 * 5);

    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].file, "shots/preview_Intern.png");
    EXPECT_EQ(shots[2].file, "shots/preview_Mail Clerk.png");
    // The tolerance of 0.03 is a little under two frames at sixty a second.
    EXPECT_NEAR(shots[0].at, 2.1, 0.03) << "two seconds to settle, then a tenth for the figure to draw";
    EXPECT_NEAR(shots[1].at - shots[0].at, 0.5, 0.03);
    EXPECT_NEAR(shots[2].at - shots[1].at, 0.5, 0.03);
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = 0; j < figures.size(); ++j)
            EXPECT_EQ(shots[i].shown[j], i == j) << "picture " << i << " shows figure " << j << " alone";
    EXPECT_TRUE(preview.finished());
    EXPECT_EQ(finished, 1);
    for (auto* f : figures) EXPECT_FALSE(f->activeSelf());
}

TEST(MakeScreenShotsPreview, APictureThatCannotBeWrittenIsCountedAndTheRestGoOn) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& preview = scene.CreateObject("Preview").AddComponent<MakeScreenShotsPreview>();
    preview.Dragons = {&scene.CreateObject("A"), &scene.CreateObject("B")};
    int calls = 0;
    // Fails the first call and accepts the second, so one failure in two calls shows that the run
    // went on. Four seconds are enough, with the second picture due at about 2.6.
    preview._SaveScreen = [&](const std::string&) { return ++calls != 1; };
    e.RunFrames(60 * 4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(preview.failures(), 1);
    EXPECT_TRUE(preview.finished());
}

}  // namespace
