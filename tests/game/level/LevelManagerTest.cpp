// Floors and backgrounds in the real battle scene: the picture carousel, floor changes every fifth wave and
// their announcement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Background.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/FloorMessage.h"
#include "game/scene/FloorSO.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using level_testing::BattleFixture;
using level_testing::kFramesPerSecond;
using level_testing::TestLevel;

// A floor whose strip has pictures of the given sizes.
struct TestFloor {
    // The sizes become sprites first, and the prefab then builds one child per sprite. The
    // constructed object must stay where it is, because the template keeps its address.
    explicit TestFloor(std::vector<engine::Vec2> sizes, std::string name = "Test Floor") {
        floor.Id = "test_floor";
        floor.FloorName = std::move(name);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            engine::Sprite s;
            s.name = "picture " + std::to_string(i);
            s.size = sizes[i];
            sprites.push_back(std::make_shared<const engine::Sprite>(s));
        }
        // The builder runs whenever the strip is instantiated, not here. It captures `this` and
        // reads `sprites` at that time, so the TestFloor has to outlive the battle's use of the
        // template and must not be copied or moved.
        floor.BackgroundPrefab =
            std::make_shared<engine::ObjectTemplate>("Test Strip", [this](engine::GameObject& root) {
                auto& background = root.AddComponent<game::Background>();
                for (std::size_t i = 0; i < sprites.size(); ++i) {
                    // The child names P0, P1 and so on are what CarouselOrder() reports, so a
                    // rename here breaks those expectations.
                    auto& sr = root.CreateChild("P" + std::to_string(i)).AddComponent<engine::SpriteRenderer>();
                    sr.sprite = sprites[i];
                    background.Sprites.push_back(&sr);
                }
            });
    }
    game::FloorSO floor;
    std::vector<engine::SpritePtr> sprites;
};

class LevelManagerTest : public BattleFixture {
protected:
    game::BackgroundSwitcher& Switcher() { return battle.Find<game::BackgroundSwitcher>(); }
    // The announcement panel, not a floor; the number of the current floor is
    // Switcher().FloorIndex().
    game::FloorMessage& Floor() { return *waves->_FloorMessage; }

    // The strip's pictures left to right as authored, with their x.
    std::vector<float> AuthoredXs() {
        // The background's own list keeps its order while pictures move, so index i means the same
        // picture before and after a slide and only the x changes.
        std::vector<float> xs;
        for (engine::SpriteRenderer* sr : Switcher().CurrentBackground()->Sprites)
            xs.push_back(sr->transform().position().x);
        return xs;
    }
    // Reads the switcher's list instead, which is reordered by a slide: the picture that left the
    // view moves to the end.
    std::vector<std::string> CarouselOrder() {
        std::vector<std::string> names;
        for (engine::SpriteRenderer* sr : Switcher().Pictures()) names.push_back(sr->gameObject().name());
        return names;
    }
    void Slide() {
        Switcher().SlideBackground(false);
        // A slide is still running after half a second and is over by the end of this second; the
        // two extra frames allow for its first and last step.
        battle.engine().RunFrames(kFramesPerSecond + 2);
    }
    // Plays a level of one floor, whose strip is `floor`'s.
    void PlayOn(TestFloor& floor, TestLevel& level) {
        // Replaces the floors before the level is played, so the strip has a single floor and no
        // next one to move to.
        level.level.Floors = {&floor.floor};
        Play(level);
        Switcher().Init(&level.level);
        battle.engine().Step();  // the old strip goes at the end of the frame
    }
};

// Three pictures 10 wide stand at 0, 10 and 20. A slide moves them 10 to the left, which would put
// P0 at -10, so it is set behind P2 at 20. After three slides each picture has been recycled once
// and the strip looks as it did at the start.
TEST_F(LevelManagerTest, TheCarouselMovesOnePictureAndRecyclesTheOneThatLeftTheView) {
    TestFloor floor({{10, 5}, {10, 5}, {10, 5}});
    TestLevel level(battle.content(), {{.count = 1}});
    PlayOn(floor, level);
    EXPECT_EQ(AuthoredXs(), (std::vector<float>{0, 10, 20}));
    Switcher().SlideBackground(false);
    battle.engine().RunFrames(kFramesPerSecond / 2);
    EXPECT_TRUE(Switcher().IsSliding());
    battle.engine().RunFrames(kFramesPerSecond / 2 + 2);
    EXPECT_FALSE(Switcher().IsSliding());
    EXPECT_EQ(AuthoredXs(), (std::vector<float>{20, 0, 10}));
    EXPECT_EQ(CarouselOrder(), (std::vector<std::string>{"P1", "P2", "P0"}));
    Slide();
    Slide();
    EXPECT_EQ(AuthoredXs(), (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(CarouselOrder(), (std::vector<std::string>{"P0", "P1", "P2"}));
}

// The second request comes ten frames into the first slide. Two seconds are enough for two slides,
// so a queued request would show up as {10, 20, 0} instead of the result of one slide.
TEST_F(LevelManagerTest, ASlideAskedForDuringASlideIsIgnored) {
    TestFloor floor({{10, 5}, {10, 5}, {10, 5}});
    TestLevel level(battle.content(), {{.count = 1}});
    PlayOn(floor, level);
    Switcher().SlideBackground(false);
    battle.engine().RunFrames(10);
    Switcher().SlideBackground(false);
    battle.engine().RunFrames(2 * kFramesPerSecond);
    EXPECT_EQ(AuthoredXs(), (std::vector<float>{20, 0, 10}));
}

// Positions are picture centres, so neighbours are half of each width apart: 0, then 0 + 2 + 3 =
// 5, then 5 + 3 + 1 = 9. The heights differ too, and the lower edges still have to share one line.
TEST_F(LevelManagerTest, PicturesOfDifferentSizesStandEdgeToEdgeOnTheBottomLine) {
    TestFloor floor({{4, 3}, {6, 7}, {2, 1.5f}});
    TestLevel level(battle.content(), {{.count = 1}});
    PlayOn(floor, level);
    EXPECT_EQ(AuthoredXs(), (std::vector<float>{0, 5, 9}));
    for (engine::SpriteRenderer* sr : Switcher().CurrentBackground()->Sprites)
        EXPECT_FLOAT_EQ(sr->bounds().y, Switcher()._BottomY) << sr->gameObject().name();
}

TEST_F(LevelManagerTest, TheLevelOpensOnItsFirstFloorWithAnAnnouncementGoneWithinTwoSeconds) {
    EXPECT_EQ(Switcher().FloorIndex(), 0);
    EXPECT_TRUE(Floor().IsShown());
    EXPECT_EQ(Floor()._TextCaption->text, "Level 1");
    EXPECT_EQ(Floor()._TextFloorName->text, battle.content().defs().FirstLevel()->Floors[0]->FloorName);
    // Adding 0.5 rounds to the nearest frame; a plain cast could lose a frame when the float
    // product falls just short of a whole number.
    int shownFrames = static_cast<int>(game::FloorMessage::kShowTime * kFramesPerSecond + 0.5f);
    ASSERT_LT(shownFrames, 2 * kFramesPerSecond);
    // Stops one frame before the end, so the single step below pins the exact frame at which the
    // panel goes.
    battle.engine().RunFrames(shownFrames - 1);
    EXPECT_TRUE(Floor().IsShown());
    battle.engine().Step();
    EXPECT_FALSE(Floor().IsShown());
}

TEST_F(LevelManagerTest, TheFifthWaveTakesTheBattleToTheNextFloorAndEarlierWavesOnlySlide) {
    const auto& floors = battle.content().defs().FirstLevel()->Floors;
    // The test reads floors[1] further down and needs a second floor to move to.
    ASSERT_GE(floors.size(), 2u);
    for (int wave = 1; wave <= 4; ++wave) {
        // Taken anew for each wave, since the comparison is with the place the previous slide left
        // the strip in.
        std::vector<float> before = AuthoredXs();
        BeatWave();
        EXPECT_EQ(Switcher().FloorIndex(), 0) << "after wave " << wave;
        EXPECT_NE(AuthoredXs(), before) << "the background slid after wave " << wave;
        EXPECT_FALSE(Floor().IsShown());
    }
    BeatWave();
    EXPECT_EQ(Switcher().FloorIndex(), 1);
    EXPECT_TRUE(Floor().IsShown());
    EXPECT_EQ(Floor()._TextCaption->text, "Level 2");
    EXPECT_EQ(Floor()._TextFloorName->text, floors[1]->FloorName);
}

// With one floor the index stays 0 and the caption stays "Level 1", yet the fifth wave still
// brings the announcement up. The level lists one wave, which is simply fought five times.
TEST_F(LevelManagerTest, OnTheLastFloorEveryFifthWaveAnnouncesTheSameFloorAgain) {
    TestFloor floor({{10, 5}, {10, 5}}, "Roof");
    TestLevel level(battle.content(), {{.count = 1}});
    PlayOn(floor, level);
    // Lets the opening announcement run out; otherwise the check after the fifth wave could be met
    // by a panel that had been up since the start.
    battle.engine().RunFrames(4 * kFramesPerSecond);
    ASSERT_FALSE(Floor().IsShown());
    for (int wave = 0; wave < 5; ++wave) BeatWave();
    EXPECT_EQ(Switcher().FloorIndex(), 0);
    EXPECT_TRUE(Floor().IsShown());
    EXPECT_EQ(Floor()._TextCaption->text, "Level 1");
    EXPECT_EQ(Floor()._TextFloorName->text, "Roof");
}

}  // namespace
