// Each lesson's finger, as drawn: over a whole pass its tip starts on what the lesson asks to press and
// ends on where that must go, both as they are drawn on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/FirstBattleHints.h"
#include "support/ScriptedInput.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::FirstBattleHints;
using Hint = game::FirstBattleHints::Hint;

// All four edges count as inside. The test works with y growing up or down, as long as width and
// height are not negative.
bool Inside(engine::Rect r, engine::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// Builds on the saved battle because seen lessons are kept in the encrypted store. Each test gets
// a scratch folder of its own, so no lesson counts as seen until the test says so.
class LessonFingerTest : public level_testing::SavedBattleFixture {
protected:
    engine::Engine& e() { return battle.engine(); }
    FirstBattleHints& Hints() { return battle.Find<FirstBattleHints>(); }

    // Where a world object's art is drawn: its sprite's rectangle projected as the renderer does.
    engine::Rect Drawn(const engine::GameObject& obj) {
        auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
        EXPECT_NE(sprite, nullptr) << obj.name();
        engine::Rect b = sprite->bounds();
        engine::Camera& cam = *e().mainCamera();
        // World y grows upward and screen y downward, so the top left corner on the screen comes
        // from the world rectangle's upper edge, b.y + b.h. The size only needs scaling by the
        // pixels per unit.
        engine::Vec2 topLeft = cam.WorldToScreen({b.x, b.y + b.h, 0});
        float ppu = cam.PixelsPerUnit();
        return {topLeft.x, topLeft.y, b.w * ppu, b.h * ppu};
    }
    // Interface objects already have their rectangle in canvas units, so no camera projection is
    // needed.
    engine::Rect DrawnOnScreen(const engine::GameObject& obj) {
        return obj.GetComponent<engine::RectTransform>()->CanvasRect();
    }

    // The finger's tip as drawn, frame by frame over one pass of the lesson: a pass starts where the finger
    // jumps back to its start, the longest step between two frames.
    std::vector<engine::Vec2> FingerPath() {
        // Samples exactly one pass, which may begin anywhere in the lesson's cycle. The samples
        // are then rotated so that the path runs from the finger's start to its end, whatever
        // moment the call came at.
        std::vector<engine::Vec2> seen;
        int frames = static_cast<int>(FirstBattleHints::kDragSeconds * level_testing::kFramesPerSecond);
        for (int i = 0; i < frames; ++i) {
            e().Step();
            engine::Rect r = Hints()._Finger->CanvasRect();
            // The rectangle gives the middle of the finger's picture; taking away the offset from
            // tip to centre leaves the point the finger shows.
            seen.push_back(engine::Vec2{r.x + r.w / 2, r.y + r.h / 2} - FirstBattleHints::kTipToCentre);
        }
        std::size_t start = 0;
        float longest = -1;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // The first sample is compared with the last one, so a jump that falls on the seam
            // between them is found too. Squared lengths are enough for finding the longest.
            engine::Vec2 d = seen[i] - seen[(i + seen.size() - 1) % seen.size()];
            if (d.x * d.x + d.y * d.y > longest) {
                longest = d.x * d.x + d.y * d.y;
                start = i;
            }
        }
        std::vector<engine::Vec2> path;
        // Rotates the samples without losing one: with four samples and start 2 the order becomes
        // 2, 3, 0, 1. A finger that never moves keeps start 0, since its first step of zero
        // already beats the initial -1.
        for (std::size_t k = 0; k < seen.size(); ++k) path.push_back(seen[(start + k) % seen.size()]);
        return path;
    }

    // Stores 1 under each lesson's key, as if the player had seen it, so that a later lesson can
    // be the one showing.
    void Seen(std::initializer_list<Hint> hints) {
        for (Hint h : hints) game::EncryptedPrefs::SetEncryptedInt(FirstBattleHints::LessonOf(h).key, 1);
    }

    std::vector<game::GearPlaceChoise*> Offers() {
        auto& offers = battle.Find<game::GearsChoise>();
        return {offers._Place_1, offers._Place_2, offers._Place_3};
    }

    // Empty slots are skipped before kind is asked. The tip is tested against the art of the slot,
    // not that of the gear on it.
    bool OnAnyOffer(engine::Vec2 tip, bool (*kind)(game::Gear*)) {
        for (game::GearPlaceChoise* slot : Offers())
            if (slot->PlacedGear() && kind(slot->PlacedGear()) && Inside(Drawn(slot->gameObject()), tip)) return true;
        return false;
    }

    // Drags the gear of the first slot onto the first empty place that touches the main gear,
    // using real input. The first slot must hold a gear. If no such place is free, nothing
    // happens, and the caller's next check has to notice.
    void PlaceFirstGear() {
        auto& field = battle.Find<game::GearsFieldManager>();
        for (game::GearPlace* place : field.GearPlaces)
            if (!place->PlacedGear() &&
                game::GearDrive::TouchesMainGear(*field._MainGear, place->transform().position(), 0.32f)) {
                game::Gear* offer = Offers()[0]->PlacedGear();
                engine::Camera& cam = *e().mainCamera();
                input.script().Drag(cam.WorldToScreen(offer->transform().position()),
                                    cam.WorldToScreen(place->transform().position()), 8);
                // Half a second at 60 frames a second for the drag to be carried out before the
                // caller goes on.
                e().RunFrames(30);
                return;
            }
    }

    testing_support::ScriptedInput input{battle.engine()};
};

// A null gear gives false, and a class derived from the asked kind counts as that kind.
bool IsSpawn(game::Gear* g) { return dynamic_cast<game::SlaveGearSpawn*>(g) != nullptr; }
bool IsTrans(game::Gear* g) { return dynamic_cast<game::SlaveGearTrans*>(g) != nullptr; }

TEST_F(LessonFingerTest, TheFirstGearLessonDragsFromAnEmployeeOfferOntoAFreePlaceBesideTheMainGear) {
    e().RunFrames(90);
    ASSERT_EQ(Hints().Showing(), Hint::FirstGear);
    std::vector<engine::Vec2> path = FingerPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(OnAnyOffer(path.front(), IsSpawn)) << "starts at " << path.front().x << "," << path.front().y;
    auto& field = battle.Find<game::GearsFieldManager>();
    bool onTarget = false;
    // Every free place beside the main gear is accepted as the end, so the test does not depend on
    // which one the lesson picks.
    for (game::GearPlace* place : field.GearPlaces)
        if (!place->PlacedGear() &&
            game::GearDrive::TouchesMainGear(*field._MainGear, place->transform().position(), 0.32f) &&
            Inside(Drawn(place->gameObject()), path.back()))
            onTarget = true;
    EXPECT_TRUE(onTarget) << "ends at " << path.back().x << "," << path.back().y;
    // Screen y grows downward, so a smaller y at the end means that the finger moved up.
    EXPECT_LT(path.back().y, path.front().y) << "the field lies above the offers";
}

TEST_F(LessonFingerTest, TheMergeLessonDragsFromAnOfferOntoItsTwinOnTheField) {
    // The other three lessons are marked as seen, or one of them could show in place of the merge
    // lesson.
    Seen({Hint::FirstGear, Hint::StartWave, Hint::Transmitter});
    e().RunFrames(90);
    PlaceFirstGear();
    BeatWave();
    e().RunFrames(120);
    ASSERT_EQ(Hints().Showing(), Hint::Merge);
    std::vector<engine::Vec2> path = FingerPath();
    ASSERT_FALSE(path.empty());
    game::SlaveGear* from = nullptr;
    // Finds the offer the finger starts on, since the twin on the field must match that very gear
    // and not just any offer.
    for (game::GearPlaceChoise* slot : Offers())
        if (slot->PlacedGear() && Inside(Drawn(slot->gameObject()), path.front()))
            from = dynamic_cast<game::SlaveGear*>(slot->PlacedGear());
    ASSERT_NE(from, nullptr) << "starts at " << path.front().x << "," << path.front().y;
    bool onTwin = false;
    for (game::GearPlace* place : battle.Find<game::GearsFieldManager>().GearPlaces) {
        auto* gear = dynamic_cast<game::SlaveGear*>(place->PlacedGear());
        // The cast gives null for an empty place or a gear of another kind, and both are passed
        // over.
        if (gear && from->CheckCanMerge(*gear) && Inside(Drawn(place->gameObject()), path.back())) onTwin = true;
    }
    EXPECT_TRUE(onTwin) << "ends at " << path.back().x << "," << path.back().y;
}

TEST_F(LessonFingerTest, TheTapLessonsPointAtWhatTheyName) {
    e().RunFrames(90);
    ASSERT_EQ(Hints().Showing(), Hint::FirstGear);
    input.Tap({360, 220});
    PlaceFirstGear();
    e().RunFrames(60);
    ASSERT_EQ(Hints().Showing(), Hint::StartWave);
    // A tap lesson has no destination, so every point of the pass must lie on the button, not only
    // the first and the last.
    for (engine::Vec2 tip : FingerPath()) {
        ASSERT_TRUE(Inside(DrawnOnScreen(*Hints()._StartButton), tip)) << tip.x << "," << tip.y;
    }
    input.Tap({360, 220});
    e().RunFrames(90);
    ASSERT_EQ(Hints().Showing(), Hint::Transmitter);
    // The tip has to be on a transmitter offer in each frame, whichever slot holds it.
    for (engine::Vec2 tip : FingerPath()) {
        ASSERT_TRUE(OnAnyOffer(tip, IsTrans)) << tip.x << "," << tip.y;
    }
}

}  // namespace
