#include "game/level/HomeNotify.h"

#include "engine/loop/Engine.h"
#include "game/audio/SettingsManager.h"

namespace game {

void HomeNotify::PressButtonGoHome() {
    if (_Vis) _Vis->SetActive(true);
}

void HomeNotify::PressButtonCancel() {
    if (_Vis) _Vis->SetActive(false);
}

void HomeNotify::PressButtonConfirm() {
    if (_Vis) _Vis->SetActive(false);
    if (SettingsManager* settings = SettingsManager::Instance()) settings->PressButtonSave();
    engine().LoadScene(kLobbyScene);
}

}  // namespace game
