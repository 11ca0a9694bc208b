/*
 * Asks whether to leave the battle and keeps the battle clock stopped meanwhile. Opening takes the
 * LeavePanel hold; cancelling, or a lobby that fails to load, gives it back, so each way back into
 * the battle has to release it.
 */
#include "game/level/HomeNotify.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "game/app/Window.h"
#include "game/audio/SettingsManager.h"
#include "game/level/BattleClock.h"

namespace game {

void HomeNotify::Inject(engine::DiContainer& c) { _clock = c.TryResolve<BattleClock>(); }

bool HomeNotify::IsShown() const { return _Vis && _Vis->activeSelf(); }

void HomeNotify::Start() {
    // The subscription is kept in a member because its handler captures this object.
    if (SettingsManager* settings = SettingsManager::Instance())
        _settingsHome = settings->HomeRequestedEvent.Subscribe([this] { PressButtonGoHome(); });
}

void HomeNotify::SetShown(bool shown) {
    // With a window set, showing and hiding is left to it entirely; switching _Vis here as well
    // would cut into its animation.
    if (_Window) {
        if (shown)
            _Window->ShowWindow();
        else
            _Window->HideWindow();
        return;
    }
    if (_Vis) _Vis->SetActive(shown);
}

void HomeNotify::PressButtonGoHome() {
    SetShown(true);
    if (_clock) _clock->Stop(BattleClock::Hold::LeavePanel);
}

void HomeNotify::PressButtonCancel() {
    SetShown(false);
    if (_clock) _clock->Resume(BattleClock::Hold::LeavePanel);
}

void HomeNotify::PressButtonConfirm() {
    SetShown(false);
    if (SettingsManager* settings = SettingsManager::Instance()) settings->PressButtonSave();
    // Time stays stopped until the lobby replaces the battle; if it cannot load, the battle goes on.
    if (!engine().LoadScene(kLobbyScene) && _clock) _clock->Resume(BattleClock::Hold::LeavePanel);
}

}  // namespace game
