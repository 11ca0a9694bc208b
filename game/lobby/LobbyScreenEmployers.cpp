#include "game/lobby/LobbyScreenEmployers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/economy/MoneyManager.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/LobbyManager.h"
#include "game/scene/PlayerUnitSO.h"

namespace game {

void LobbyScreenEmployers::Init() {
    LobbyScreen::Init();
    _places = gameObject().GetComponentsInChildren<EmployerPlace>(true);
    // Checked once, at set-up: the mark says there was something to do when the lobby opened.
    if (!_lobbyManager || !MoneyManager::Instance()) return;
    for (EmployerPlace* place : _places)
        if (Affordable(*place)) _lobbyManager->OnShowButtonNotifyEvent.Invoke(kScreenName);
}

// A hire the coffee points cover, or an upgrade the paper clips cover (whatever the level).
bool LobbyScreenEmployers::Affordable(EmployerPlace& place) {
    MoneyManager* money = MoneyManager::Instance();
    if (!place.IsBought()) {
        const PlayerUnitSO* unit = place.UnitSO();
        int cost = unit ? unit->BuyCost : 0;
        return cost <= 0 || money->CoffeePoints() >= cost;
    }
    int cost = place.CalculateUpgradeCost();
    return cost <= 0 || money->PapperClips() >= cost;
}

void LobbyScreenEmployers::OnShowScreen(const std::string& screenName) {
    LobbyScreen::OnShowScreen(screenName);
    Sort();
}

void LobbyScreenEmployers::Sort() {
    std::vector<EmployerPlace*> sorted = _places;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EmployerPlace* a, const EmployerPlace* b) { return a->IsBought() && !b->IsBought(); });
    for (std::size_t k = 0; k < sorted.size(); ++k) sorted[k]->transform().SetSiblingIndex(k);
}

}  // namespace game
