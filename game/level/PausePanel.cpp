/*
 * Shows and hides the pause panel together with a hold on the battle clock. Pausing takes the
 * Pause hold and resuming must release that same one; the settings and home buttons leave panel
 * and hold as they are, and the home question uses a hold of its own.
 */
#include "game/level/PausePanel.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "game/audio/SettingsManager.h"
#include "game/level/BattleClock.h"
#include "game/level/HomeNotify.h"

namespace game {

void PausePanel::Inject(engine::DiContainer& c) { _clock = c.TryResolve<BattleClock>(); }

bool PausePanel::IsShown() const { return _Vis && _Vis->activeSelf(); }

void PausePanel::PressButtonPause() {
    if (_Vis) _Vis->SetActive(true);
    if (_clock) _clock->Stop(BattleClock::Hold::Pause);
}

void PausePanel::PressButtonResume() {
    if (_Vis) _Vis->SetActive(false);
    if (_clock) _clock->Resume(BattleClock::Hold::Pause);
}

void PausePanel::PressButtonSettings() {
    if (SettingsManager* settings = SettingsManager::Instance()) settings->PressButtonOpenSettings();
}

void PausePanel::PressButtonHome() {
    if (_HomeNotify) _HomeNotify->PressButtonGoHome();
}

}  // namespace game
