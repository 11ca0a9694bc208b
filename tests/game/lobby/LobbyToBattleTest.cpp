// What the lobby stores reaches the battle it starts: the squad becomes the spawn-gear offers.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/scene/UnitSO.h"

namespace {

using lobby_testing::LobbyFixture;

class LobbyToBattle : public LobbyFixture {
protected:
    std::string Offered(game::GearPlaceChoise* place) {
        auto* spawn = place ? dynamic_cast<game::SlaveGearSpawn*>(place->PlacedGear()) : nullptr;
        return spawn && spawn->UnitSO() ? spawn->UnitSO()->ItemName : "";
    }
};

TEST_F(LobbyToBattle, TheSquadPickedInTheLobbyIsWhatTheFirstWaveOffers) {
    StoreBalances(0, 100);
    OpenLobby();
    Card("Developer").PressButtonBuy();  // opens slot 3 with the developer
    Slot(1).PressButtonChangeUnit();
    Card("Clerk").PressButtonSelect();
    ASSERT_EQ(Slot(1).ActiveUnit(), &Employee("Clerk"));
    manager().PressButtonStartLevel();
    for (int i = 0; i < 120 && e.activeScene()->name() != "SampleScene"; ++i) e.Step();
    ASSERT_EQ(e.activeScene()->name(), "SampleScene");
    e.Step();
    auto* offers = e.activeScene()->FindObjectOfType<game::GearsChoise>(true);
    ASSERT_NE(offers, nullptr);
    // The first wave offers the squad's first two on its spawn gears, and a transmitter third.
    EXPECT_EQ(Offered(offers->_Place_1), "Clerk");
    EXPECT_EQ(Offered(offers->_Place_2), "Intern");
    EXPECT_EQ(game::MoneyManager::Instance()->CoffeePoints(), 75) << "the store outlives the lobby";
}

}  // namespace
