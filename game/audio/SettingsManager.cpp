#include "game/audio/SettingsManager.h"

#include "engine/loop/Engine.h"

namespace game {

void SettingsManager::Awake() {
    if (Instance()) {
        scene().Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine().DontDestroyOnLoad(gameObject());
    if (_Vis) _Vis->SetActive(false);
}

void SettingsManager::PressButtonOpenSettings() {
    engine::Scene* active = engine().activeScene();
    if (_Home) _Home->SetActive(active && active->name() == "SampleScene");
    if (_Vis) _Vis->SetActive(true);
}

void SettingsManager::PressButtonSave() {
    if (_Vis) _Vis->SetActive(false);
}

}  // namespace game
