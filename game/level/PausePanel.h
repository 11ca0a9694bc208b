#pragma once
// The pause button's panel: resume, settings and home. Nothing in the battle moves while it shows.
#include "engine/core/Component.h"

namespace game {

class BattleClock;
class HomeNotify;

class PausePanel : public engine::Component {
public:
    engine::GameObject* _Vis = nullptr;
    HomeNotify* _HomeNotify = nullptr;

    void Inject(engine::DiContainer& container) override;
    bool IsShown() const;

    void PressButtonPause();
    void PressButtonResume();
    // Opens the settings window over the panel; time stays stopped behind both.
    void PressButtonSettings();
    // Asks, over the panel, whether to leave the battle for the lobby.
    void PressButtonHome();

private:
    BattleClock* _clock = nullptr;
};

}  // namespace game
