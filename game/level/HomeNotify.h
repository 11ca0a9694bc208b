#pragma once
#include "engine/core/Component.h"

namespace game {

// The home button's confirmation panel: leaves the battle for the lobby at any time, without reward.
class HomeNotify : public engine::Component {
public:
    static constexpr const char* kLobbyScene = "Lobby";

    engine::GameObject* _Vis = nullptr;

    void PressButtonGoHome();
    void PressButtonCancel();
    void PressButtonConfirm();
};

}  // namespace game
