#pragma once
// The employee cards' screen: at set-up it marks its tab when something is affordable, and every time a
// screen is announced it lists the hired employees first.
#include <vector>

#include "game/lobby/LobbyScreen.h"

namespace game {

class EmployerPlace;

class LobbyScreenEmployers : public LobbyScreen {
public:
    static constexpr const char* kScreenName = "Employers";

    void Init() override;
    void OnShowScreen(const std::string& screenName) override;
    const std::vector<EmployerPlace*>& Places() const { return _places; }

private:
    static bool Affordable(EmployerPlace& place);
    void Sort();

    std::vector<EmployerPlace*> _places;
};

}  // namespace game
