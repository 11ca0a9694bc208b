// The field read at a glance, in the real battle scene: the places a dragged gear can take glow (brighter
// where it would turn), gears nothing drives are shaded, a spawn gear's ring fills with its energy, labels
// on a full field keep clear of each other and of other gears, and an offer says what it is or why it
// could not be bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DonutManager.h"
#include "game/gears/EnergyRing.h"
#include "game/gears/FieldReadability.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/OfferInfo.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/GameManager.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"
#include "support/BattleHarness.h"
#include "support/ScriptedInput.h"

namespace {

using Glow = game::FieldReadability::Glow;

// The fixture the whole file shares. SetUp loads a battle and finds the scene's managers, and the
// helpers pick places by geometry, put gears on them and play the pointer, so a test states only
// its situation and what should be seen.
class FieldReadabilityTest : public ::testing::Test {
protected:
    // The tests take offers from the slots as soon as this returns, so the loaded scene is run for
    // 90 frames before anything is looked up.
    void SetUp() override {
        battle.Load();
        e().RunFrames(90);
        offers = &battle.Find<game::GearsChoise>();
        field = &battle.Find<game::GearsFieldManager>();
        view = &battle.Find<game::FieldReadability>();
        donuts = &battle.Find<game::DonutManager>();
    }

    engine::Engine& e() { return battle.engine(); }
    engine::Vec2 Screen(engine::Vec3 p) { return e().mainCamera()->WorldToScreen(p); }
    // Asks about the place's own position and not about a gear, so an empty place can be judged
    // before anything stands on it.
    bool Touches(game::GearPlace& place) {
        return game::GearDrive::TouchesMainGear(*field->_MainGear, place.transform().position(), 0.32f);
    }
    // Returns the first match in the order of GearPlaces, or null when there is none. Occupied
    // places are skipped, so a call after PutGear may give a different place than the call before
    // it.
    game::GearPlace* FreePlace(bool touching) {
        for (game::GearPlace* place : field->GearPlaces)
            if (!place->PlacedGear() && Touches(*place) == touching) return place;
        return nullptr;
    }
    // A free place no driven gear and no main gear reaches: two rings out.
    game::GearPlace* FarPlace() {
        engine::Vec3 main = field->_MainGear->transform().position();
        // Only the distance to the main gear is measured, in the plane and without z. Call it
        // before gears are chained outwards, or the place found may already be within reach of one
        // of them.
        for (game::GearPlace* place : field->GearPlaces) {
            engine::Vec3 p = place->transform().position();
            if (!place->PlacedGear() && std::hypot(p.x - main.x, p.y - main.y) > 1.5f) return place;
        }
        return nullptr;
    }
    // Both points are turned into screen positions before the first frame runs. The 30 frames
    // cover the 8 of the drag and leave the rest for the drop to play out, so callers see the
    // result and not the movement.
    void Drag(engine::Vec3 from, engine::Vec3 to) {
        input.script().Drag(Screen(from), Screen(to), 8);
        e().RunFrames(30);
    }
    // Null when the slot is empty or holds another kind of gear. The tests take the transmitter on
    // _Place_3 through a cast to SlaveGear instead.
    game::SlaveGearSpawn* Offer(game::GearPlaceChoise* slot) {
        return dynamic_cast<game::SlaveGearSpawn*>(slot->PlacedGear());
    }
    // A spawn gear of the first employee made on `place` and bought there, as if dropped from an offer.
    game::SlaveGearSpawn& PutGear(game::GearPlace& place, std::size_t employee = 0) {
        // The donuts come first so that the purchase can be paid for. Balances read before this
        // call are therefore out of date after it.
        donuts->AddDonuts(100, false, {});
        auto* gear = e().activeScene()->container().InstantiateComponent<game::SlaveGearSpawn>(
            *offers->_SpawnGearPrefab, place.transform().position());
        // The number indexes the list of employees directly, so it must be in range. Callers run
        // some frames after this before they judge the field.
        gear->Init(battle.content().defs().Employees()[employee]);
        return *gear;
    }

    // Must stay declared before the input: members are built in the order of declaration, and the
    // input's initialiser asks this one for its engine.
    testing_support::BattleHarness battle;
    testing_support::ScriptedInput input{battle.engine()};
    // These four point at objects that belong to the loaded scene. They are null until SetUp fills
    // them, and the fixture never deletes them.
    game::GearsChoise* offers = nullptr;
    game::GearsFieldManager* field = nullptr;
    game::FieldReadability* view = nullptr;
    game::DonutManager* donuts = nullptr;
};

TEST_F(FieldReadabilityTest, ADraggedGearLightsThePlacesItCanTakeBrighterWhereItWouldTurn) {
    game::SlaveGearSpawn* offer = Offer(offers->_Place_1);
    ASSERT_NE(offer, nullptr);
    game::GearPlace* near = FreePlace(true);
    game::GearPlace* far = FarPlace();
    ASSERT_TRUE(near && far);
    // An empty list of driven gears leaves the main gear as the only thing that could turn the
    // offer, so the two answers below differ by position alone.
    std::vector<game::SlaveGear*> none;
    EXPECT_EQ(view->GlowFor(*near, *offer, none), Glow::Turn);
    EXPECT_EQ(view->GlowFor(*far, *offer, none), Glow::Still);
    // Held over the field: the glows show, and go with the drop.
    engine::Vec2 from = Screen(offer->transform().position());
    // The press is not followed by a release, which keeps the gear in the hand while the glows are
    // examined. The 8 frames that follow outlast the 4 of the movement.
    input.script().Press(from).MoveTo(Screen(far->transform().position()), 4);
    e().RunFrames(8);
    ASSERT_TRUE(offer->IsDragging());
    EXPECT_EQ(view->DraggedGear(), offer);
    // The gear is held over the far place but the glow is looked for on the near one, which shows
    // that a place lights up without the pointer being over it. The same object is read again
    // after the drop, so it has to be switched off and not destroyed.
    engine::GameObject* glow = near->gameObject().FindChild("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeSelf());
    input.script().Release(Screen(far->transform().position()));
    e().RunFrames(30);
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(FieldReadabilityTest, AnOccupiedPlaceGlowsOnlyForAGearThatMergesWithIt) {
    game::GearPlace* near = FreePlace(true);
    game::SlaveGearSpawn& placed = PutGear(*near);
    e().RunFrames(30);
    game::SlaveGearSpawn* same = Offer(offers->_Place_1);
    ASSERT_NE(same, nullptr);
    // The list must hold just the placed gear. That makes the place one where a gear would turn,
    // so the None expected below can only come from the two gears not merging.
    auto driven = game::GearDrive::DrivenGears(*field);
    ASSERT_EQ(driven.size(), 1u);
    EXPECT_EQ(view->GlowFor(*near, *same, driven), Glow::Turn) << "equal gears merge";
    auto* transmitter = dynamic_cast<game::SlaveGear*>(offers->_Place_3->PlacedGear());
    ASSERT_NE(transmitter, nullptr);
    EXPECT_EQ(view->GlowFor(*near, *transmitter, driven), Glow::None) << "nothing for a gear it cannot take";
    (void)placed;
}

TEST_F(FieldReadabilityTest, AGearOutOfReachLooksIdleUntilAChainReachesIt) {
    game::GearPlace* far = FarPlace();
    ASSERT_NE(far, nullptr);
    game::SlaveGearSpawn& lonely = PutGear(*far);
    e().RunFrames(30);
    EXPECT_TRUE(lonely.IdleLook());
    // A gear between it and the main gear drives it through the mesh.
    game::GearPlace* link = nullptr;
    // The link has to touch the main gear and also stand within 0.72 of the far place, so a
    // neighbour at a spacing of 0.7 passes. If several places fit, the last one is kept.
    for (game::GearPlace* place : field->GearPlaces) {
        if (place->PlacedGear() || !Touches(*place)) continue;
        engine::Vec3 a = place->transform().position(), b = far->transform().position();
        if (std::hypot(a.x - b.x, a.y - b.y) < 0.72f) link = place;
    }
    ASSERT_NE(link, nullptr);
    game::SlaveGearSpawn& middle = PutGear(*link);
    e().RunFrames(30);
    // Both are checked: the middle gear is turned by the main gear directly, the lonely one only
    // through the middle gear.
    EXPECT_FALSE(middle.IdleLook());
    EXPECT_FALSE(lonely.IdleLook());
}

// The look at the field is kept while the field stays as it was; after each change it must agree with a
// fresh one: the same driven gears, and a shade on exactly the placed gears nothing drives.
TEST_F(FieldReadabilityTest, TheKeptLookAgreesWithAFreshOneAfterEveryChangeOfTheField) {
    game::GearPlace* far = FarPlace();
    ASSERT_NE(far, nullptr);
    auto distance = [](game::GearPlace& a, game::GearPlace& b) {
        engine::Vec3 p = a.transform().position(), q = b.transform().position();
        return std::hypot(p.x - q.x, p.y - q.y);
    };
    game::GearPlace* link = nullptr;   // touches the main gear and meshes with `far`
    game::GearPlace* aside = nullptr;  // neither touches the main gear nor meshes with `far`
    for (game::GearPlace* place : field->GearPlaces) {
        if (place->PlacedGear() || place == far) continue;
        if (Touches(*place) && distance(*place, *far) < 0.72f) link = place;
        if (!Touches(*place) && distance(*place, *far) > 1.5f) aside = place;
    }
    ASSERT_TRUE(link && aside);
    game::SlaveGearSpawn* lonely = nullptr;
    game::SlaveGearSpawn* middle = nullptr;
    engine::Vec3 mainHome = field->_MainGear->transform().position();
    // One step of the story: a label for the trace, the action, held back until its turn comes,
    // and whether the lonely gear should turn afterwards.
    struct Change {
        const char* what;
        std::function<void()> make;
        bool lonelyTurns;
    };
    // The order matters, as each step starts from the field the one before it left. The lambdas
    // capture by reference because both gear pointers are still null when this array is built and
    // are set by the first two steps.
    const Change changes[] = {
        {"a gear placed out of reach", [&] { lonely = &PutGear(*far); }, false},
        {"a gear placed between it and the main gear", [&] { middle = &PutGear(*link); }, true},
        {"the link dragged aside", [&] { Drag(link->transform().position(), aside->transform().position()); },
         false},
        {"the link dragged back", [&] { Drag(aside->transform().position(), link->transform().position()); },
         true},
        {"the link removed", [&] { e().activeScene()->Destroy(middle->gameObject()); }, false},
        {"the main gear moved beside it",
         [&] {
             engine::Vec3 p = far->transform().position();
             // Half a unit to the side brings the main gear within reach of the lonely gear with
             // no link between them. Its own z is kept so that only its place in the plane
             // changes.
             field->_MainGear->transform().SetPosition({p.x + 0.5f, p.y, mainHome.z});
         },
         true},
        {"the main gear moved home", [&] { field->_MainGear->transform().SetPosition(mainHome); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        e().RunFrames(30);
        // The fresh list is worked out from the field on the spot, while the kept one is what the
        // view has held on to. A change the view failed to notice shows up as a difference between
        // them.
        std::vector<game::SlaveGear*> fresh = game::GearDrive::DrivenGears(*field);
        std::vector<game::SlaveGear*> kept = view->Driven();
        // Sorted by address, since which gears are driven matters here and the order they are
        // listed in does not.
        std::sort(fresh.begin(), fresh.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, fresh);
        ASSERT_NE(lonely, nullptr);
        EXPECT_EQ(std::count(fresh.begin(), fresh.end(), lonely), change.lonelyTurns ? 1 : 0);
        for (game::GearPlace* place : field->GearPlaces) {
            // The cast gives null for an empty place as well as for a gear of another kind, and
            // both are skipped.
            auto* gear = dynamic_cast<game::SlaveGear*>(place->PlacedGear());
            if (!gear) continue;
            bool driven = std::count(fresh.begin(), fresh.end(), gear) > 0;
            EXPECT_EQ(gear->IdleLook(), !driven) << "the shade of " << gear->gameObject().name();
        }
    }
}

TEST_F(FieldReadabilityTest, TheEnergyRingFillsWithTheGearsEnergyOnTheFieldOnly) {
    game::SlaveGearSpawn* offer = Offer(offers->_Place_1);
    auto* ring = offer->gameObject().GetComponent<game::EnergyRing>();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->_Pips.size(), static_cast<std::size_t>(game::EnergyRing::kPips));
    // The offer does own a ring with all its pips. What is checked is that they are inactive in
    // the hierarchy.
    EXPECT_FALSE(ring->_Pips.front()->gameObject().activeInHierarchy()) << "an offer has no ring";
    game::SlaveGearSpawn& gear = PutGear(*FreePlace(true));
    e().RunFrames(30);
    // From here on the pointer means the placed gear's ring. The lambda below captures it by
    // reference and so counts the pips of this one.
    ring = gear.gameObject().GetComponent<game::EnergyRing>();
    EXPECT_TRUE(ring->_Pips.front()->gameObject().activeInHierarchy());
    EXPECT_EQ(ring->LitPips(), game::EnergyRing::kPips) << "full between waves";
    battle.Find<game::GameManager>().StartWave();
    float highest = 0;
    // The two extremes start at the wrong ends, 0 for the most and kPips for the fewest, so the
    // first frame measured already replaces them with real counts.
    int most = 0;
    int fewest = game::EnergyRing::kPips;
    // The pips shown lit, by their colour: always as many as the ring counts, as the count falls and rises.
    auto shownLit = [&] {
        return static_cast<int>(std::count_if(ring->_Pips.begin(), ring->_Pips.end(), [](const auto* pip) {
            // The colour must match exactly, so a pip shown in any in-between shade would not
            // count as lit.
            return pip->color == game::EnergyRing::kLit;
        }));
    };
    // Ends once the gear holds half its energy, or after 600 frames so that a gear that never
    // fills cannot hang the test. Stepping one frame at a time lets the count and the colours be
    // compared on every frame.
    for (int frame = 0; frame < 600 && gear.Energy() < 0.5f; ++frame) {
        e().Step();
        highest = std::max(highest, gear.Energy());
        fewest = std::min(fewest, ring->LitPips());
        most = std::max(most, ring->LitPips());
        ASSERT_EQ(shownLit(), ring->LitPips()) << "frame " << frame;
    }
    EXPECT_LT(fewest, 3) << "emptied at the wave's start";
    EXPECT_GT(highest, 0);
    EXPECT_GT(most, fewest);
    // The ring shows only the part of the fill above 0.2, stretched over its full range: a fill of
    // 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and anything at or below 0.2 gives 0.
    EXPECT_NEAR(ring->Lit(), std::clamp((gear.CurrentFill() - 0.2f) / 0.8f, 0.0f, 1.0f), 1e-5f);
}

// A line as said, whatever breaks its box gave it.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Where a label is drawn: its text's width at its size, one line high, centred on its object.
engine::Rect LabelRect(engine::Engine& e, const engine::WorldText& label) {
    engine::Vec3 p = label.transform().position();
    float w = e.backend().MeasureText(label.text, label.fontSize, label.bold);
    return {p.x - w / 2, p.y - label.fontSize / 2, w, label.fontSize};
}

// The comparisons are strict, so two boxes that merely share an edge do not overlap.
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Clamping the centre to the box gives the box's nearest point, which is the centre itself when it
// lies inside. For a box from (0, 0) to (1, 0.2) and a centre at (1.3, 0.1), the nearest point is
// (1, 0.1), 0.3 away, which touches a radius of 0.35.
bool RectTouchesCircle(engine::Rect r, engine::Vec3 centre, float radius) {
    float nx = std::clamp(centre.x, r.x, r.x + r.w), ny = std::clamp(centre.y, r.y, r.y + r.h);
    return std::hypot(nx - centre.x, ny - centre.y) < radius;
}

TEST_F(FieldReadabilityTest, OnAFullFieldNoLabelOverlapsAnotherOrAnotherGearsFace) {
    std::vector<game::SlaveGearSpawn*> gears;
    for (game::GearPlace* place : field->GearPlaces)
        if (!place->PlacedGear()) gears.push_back(&PutGear(*place));
    e().RunFrames(30);
    battle.Find<game::GameManager>().StartWave();
    e().RunFrames(120);  // every label written: gains and, with levels, marks
    // The texts are written after the last frame has run, so nothing in the scene can replace them
    // before they are measured.
    for (game::SlaveGearSpawn* g : gears) {
        g->_TextLevel->text = "x9";  // the widest mark
        g->_TextEnergy->text = "+0.18";
    }
    constexpr float kFaceRadius = 0.35f;
    for (game::SlaveGearSpawn* a : gears) {
        for (engine::WorldText* label : {a->_TextEnergy, a->_TextLevel}) {
            engine::Rect r = LabelRect(e(), *label);
            for (game::SlaveGearSpawn* b : gears) {
                // A gear's labels may lie on its own face, and its two labels are not compared
                // with each other. Every ordered pair is visited because a's label over b's face
                // is a different question from b's label over a's.
                if (b == a) continue;
                EXPECT_FALSE(RectTouchesCircle(r, b->transform().position(), kFaceRadius))
                    << label->gameObject().name() << " of a gear over another gear's face";
                for (engine::WorldText* other : {b->_TextEnergy, b->_TextLevel})
                    EXPECT_FALSE(Overlap(r, LabelRect(e(), *other))) << "two labels overlap";
            }
            EXPECT_FALSE(RectTouchesCircle(r, field->_MainGear->transform().position(), 0.7f))
                << "a label over the main gear";
        }
    }
}

TEST_F(FieldReadabilityTest, ATappedOfferSaysWhatItDoesWithItsPrice) {
    auto& info = battle.Find<game::OfferInfo>();
    game::SlaveGearSpawn* offer = Offer(offers->_Place_1);
    engine::Vec2 at = Screen(offer->transform().position());
    // Press and release at the same point make a tap. Any movement between them would risk
    // starting a drag.
    input.script().Press(at).Release(at, 2);
    e().RunFrames(20);
    ASSERT_TRUE(info.IsShown());
    const std::string& name = offer->UnitSO()->ItemName;
    // The article follows the first letter, and only capital vowels are looked for: "Intern" gives
    // "an Intern", "Clerk" gives "a Clerk". The name must not be empty.
    std::string article = std::string("AEIOU").find(name.front()) != std::string::npos ? "an " : "a ";
    EXPECT_EQ(OneLine(info._TextLine->text), "Sends " + article + name + " each time it fills");
    EXPECT_EQ(info._TextPrice->text, std::to_string(offer->GetCost()));
    EXPECT_EQ(offer->Place(), offers->_Place_1) << "a tap buys nothing";
    auto* transmitter = dynamic_cast<game::SlaveGear*>(offers->_Place_3->PlacedGear());
    engine::Vec2 t = Screen(transmitter->transform().position());
    input.script().Press(t).Release(t, 2);
    e().RunFrames(20);
    EXPECT_EQ(OneLine(info._TextLine->text), "Boosts the energy of every employee gear");
    // The time on show is turned into frames at 60 a second, with 5 more as a margin. The 20
    // frames already run since the second tap come on top.
    e().RunFrames(static_cast<int>(game::OfferInfo::kShowSeconds * 60) + 5);
    EXPECT_FALSE(info.IsShown());
}

TEST_F(FieldReadabilityTest, AnOfferThatCannotBePaidForSaysSoAndGoesBack) {
    auto& info = battle.Find<game::OfferInfo>();
    // Leaves exactly one donut, so the test relies on the offer costing more than that.
    ASSERT_TRUE(donuts->SpendSoftMoney(donuts->SoftMoney() - 1));  // one donut left
    e().Step();
    game::SlaveGearSpawn* offer = Offer(offers->_Place_1);
    Drag(offer->transform().position(), FreePlace(true)->transform().position());
    ASSERT_TRUE(info.IsShown());
    EXPECT_EQ(info._TextLine->text, game::OfferInfo::kNotEnoughDonuts);
    EXPECT_EQ(offers->_Place_1->_TextCost->color, engine::Color::Red());
    // The message is checked first, while it is still up. The gear then gets another 30 frames to
    // travel back to its slot.
    e().RunFrames(30);
    EXPECT_EQ(offer->Place(), offers->_Place_1);
    EXPECT_EQ(donuts->SoftMoney(), 1);
}

TEST_F(FieldReadabilityTest, ADropThatCannotMergeShakesAndGoesBackToItsPlace) {
    game::GearPlace* home = FreePlace(true);
    game::SlaveGearSpawn& placed = PutGear(*home);
    e().RunFrames(30);
    auto* transmitter = dynamic_cast<game::SlaveGear*>(offers->_Place_3->PlacedGear());
    engine::Vec3 start = transmitter->transform().position();
    // Read after the placed gear has been paid for, so any later difference could only come from
    // the failed drop.
    int before = donuts->SoftMoney();
    // Scripted here and not through Drag, which would run 30 frames at once. Stopping after 12,
    // shortly after the 8 of the movement, shows that the gear still belongs to its offer slot
    // before it has settled.
    input.script().Drag(Screen(start), Screen(placed.transform().position()), 8);
    e().RunFrames(12);
    EXPECT_EQ(transmitter->Place(), offers->_Place_3);
    e().RunFrames(40);
    engine::Vec3 back = transmitter->transform().position();
    EXPECT_NEAR(back.x, start.x, 1e-3f);
    EXPECT_NEAR(back.y, start.y, 1e-3f);
    EXPECT_EQ(donuts->SoftMoney(), before);
    // A merge would have raised the level, so a level of 1 shows that the placed gear took nothing
    // from the drop.
    EXPECT_EQ(placed.Level(), 1);
}

}  // namespace

namespace {

// Every drop the player may not expect says what became of it, over the field where it was let go; a drop
// that goes where it should says nothing.
struct DropCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    // Where the first offer is dragged to, on the test's field; empty when nothing should be said.
    std::function<engine::Vec3(FieldReadabilityTest&)> to;
    // The exact line expected, or null when the drop should pass in silence.
    const char* said;
};

// The lambdas of the case list stand outside the class, where the fixture's protected members are
// out of reach. The using declarations make the ones they need public.
class DropSaid : public FieldReadabilityTest, public ::testing::WithParamInterface<DropCase> {
public:
    using FieldReadabilityTest::FarPlace;
    using FieldReadabilityTest::field;
    using FieldReadabilityTest::FreePlace;
    using FieldReadabilityTest::PutGear;
};

TEST_P(DropSaid, AtTheDrop) {
    auto& info = battle.Find<game::OfferInfo>();
    game::SlaveGearSpawn* offer = Offer(offers->_Place_1);
    // Choosing the target may also put a gear on the field, so it runs first and is given 30
    // frames. The listener is added only after that and hears nothing but the offer's own drop.
    engine::Vec3 to = GetParam().to(*this);
    e().RunFrames(30);
    std::vector<std::string> said;
    offers->DropSaidEvent.Add([&](game::SlaveGear&, const std::string& line) { said.push_back(line); });
    Drag(offer->transform().position(), to);
    if (!GetParam().said) {
        EXPECT_TRUE(said.empty()) << said.front();
        return;
    }
    ASSERT_EQ(said.size(), 1u) << said.front() << " / " << said.back();
    EXPECT_EQ(said.front(), GetParam().said);
    ASSERT_TRUE(info.IsShown());
    std::string line = info._TextLine->text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_EQ(line, GetParam().said);
    engine::Rect box = info._Vis->GetComponent<engine::RectTransform>()->CanvasRect();
    // Compares the middle of the box with a point 110 above the drop, where a smaller y is higher
    // up. For a drop at a screen y of 900 the middle must lie within 1 of 790.
    EXPECT_LT(std::fabs(box.y + box.h / 2 - (Screen(to).y - 110)), 1.0f) << "just above the drop";
}

INSTANTIATE_TEST_SUITE_P(
    Field, DropSaid,
    ::testing::Values(
        DropCase{"BesideTheTurningGear", [](FieldReadabilityTest& t) {
                     // The case list is typed on the base fixture because DropCase is defined
                     // before DropSaid. The cast back down holds since the test body passes itself
                     // in.
                     return static_cast<DropSaid&>(t).FreePlace(true)->transform().position();
                 }, nullptr},
        DropCase{"WhereNothingTurnsIt", [](FieldReadabilityTest& t) {
                     return static_cast<DropSaid&>(t).FarPlace()->transform().position();
                 }, game::SlaveGear::kWillNotTurn},
        DropCase{"OnAPlaceTaken", [](FieldReadabilityTest& t) {
                     auto& d = static_cast<DropSaid&>(t);
                     // The place is chosen while it is still free and kept in a variable. Asking
                     // again after the gear is put there would skip it and return another.
                     game::GearPlace* place = d.FarPlace();
                     d.PutGear(*place, 1);  // another employee: no twin of the offer
                     return place->transform().position();
                 }, game::SlaveGear::kPlaceTaken},
        DropCase{"OnTheTurningGear", [](FieldReadabilityTest& t) {
                     // Aims at the centre of the main gear itself, where the drop has a refusal of
                     // its own, different from that of a place another gear has taken.
                     return static_cast<DropSaid&>(t).field->_MainGear->transform().position();
                 }, game::SlaveGear::kMainGearsPlace},
        DropCase{"OnEmptySpace", [](FieldReadabilityTest&) { return engine::Vec3{2.2f, -1.0f, 0}; },
                 game::SlaveGear::kNoPlace}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
