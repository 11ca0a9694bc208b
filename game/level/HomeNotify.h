#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class BattleClock;
class Window;

// The home button's confirmation panel: leaves the battle for the lobby at any time, without reward. The
// battle's time stands still while it asks, so nothing is lost behind it.
class HomeNotify : public engine::Component {
public:
    static constexpr const char* kLobbyScene = "Lobby";

    engine::GameObject* _Vis = nullptr;
    // Opens and closes _Vis with its animation and sounds; without one _Vis is shown and hidden.
    Window* _Window = nullptr;

    void Inject(engine::DiContainer& container) override;
    bool IsShown() const;

    void PressButtonGoHome();
    void PressButtonCancel();
    void PressButtonConfirm();

protected:
    // The settings window's home button asks the same question.
    void Start() override;

private:
    void SetShown(bool shown);

    BattleClock* _clock = nullptr;
    engine::Event<>::Subscription _settingsHome;
};

}  // namespace game
