/*
 * Keeps the music and sound switches, their settings window and the terms and privacy panel in
 * step. Awake claims the single instance and loads the stored switches, which then drive the check
 * boxes and the mixer. A press flips a switch and its mixer level, and Save writes both switches.
 * The text panel opens over the settings window and is closed before it.
 */
#include "game/audio/SettingsManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextWrap.h"
#include "game/app/Window.h"
#include "game/audio/CheckBox.h"
#include "game/economy/EncryptedPrefs.h"

namespace game {

void SettingsManager::Awake() {
    if (Instance()) {
        scene().Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine().DontDestroyOnLoad(gameObject());
    Init();
}

void SettingsManager::Start() {
    // A duplicate may still get here before its destruction takes effect, and must not touch the
    // mixer.
    if (Instance() != this) return;
    ApplyVolumes();
}

void SettingsManager::OnDestroy() { HomeRequestedEvent.Clear(); }

void SettingsManager::Init() {
    Load();
    if (_Vis) _Vis->SetActive(false);
    if (_CheckBoxMusic) _CheckBoxMusic->SetState(_music);
    if (_CheckBoxSound) _CheckBoxSound->SetState(_sound);
    ApplyVolumes();
}

void SettingsManager::Load() {
    // A missing key reads as 1, so both switches start on; a stored value other than 1 means off.
    _music = EncryptedPrefs::GetEncryptedInt(kMusicKey, 1) == 1;
    _sound = EncryptedPrefs::GetEncryptedInt(kSoundKey, 1) == 1;
}

void SettingsManager::Save() {
    EncryptedPrefs::SetEncryptedInt(kMusicKey, _music ? 1 : 0);
    EncryptedPrefs::SetEncryptedInt(kSoundKey, _sound ? 1 : 0);
    EncryptedPrefs::Flush();
}

engine::AudioMixer& SettingsManager::Mixer() { return _AudioMixer ? *_AudioMixer : engine().audio().mixer(); }

void SettingsManager::ApplyVolumes() {
    // 0 dB leaves the level unchanged and -80 dB is practically silent, so the sources keep
    // playing while switched off.
    Mixer().SetFloat(kSoundParameter, _sound ? kOnDb : kOffDb);
    Mixer().SetFloat(kMusicParameter, _music ? kOnDb : kOffDb);
}

bool SettingsManager::windowShown() const { return _Vis && _Vis->activeInHierarchy(); }

bool SettingsManager::IsOpen() const { return windowShown() || (_InfoWindow && _InfoWindow->shown()); }

void SettingsManager::PressBack() {
    if (_InfoWindow && _InfoWindow->shown())
        PressButtonCloseInfo();
    else
        PressButtonSave();
}

void SettingsManager::ShowWindow(bool shown) {
    // The animated window takes precedence; _Vis is switched directly only when there is none.
    if (_Window) {
        if (shown)
            _Window->ShowWindow();
        else
            _Window->HideWindow();
    } else if (_Vis) {
        _Vis->SetActive(shown);
    }
}

void SettingsManager::PressButtonOpenSettings() {
    engine::Scene* active = engine().activeScene();
    // The home button shows only when the active scene is the battle; with no active scene it is
    // hidden.
    if (_Home) _Home->SetActive(active && active->name() == kBattleScene);
    ShowWindow(true);
    Save();
}

void SettingsManager::PressButtonSave() {
    Save();
    if (_InfoWindow && _InfoWindow->shown()) _InfoWindow->HideWindow();
    ShowWindow(false);
}

void SettingsManager::PressCheckBoxMusic() {
    _music = !_music;
    if (_CheckBoxMusic) _CheckBoxMusic->SetState(_music);
    Mixer().SetFloat(kMusicParameter, _music ? kOnDb : kOffDb);
}

void SettingsManager::PressCheckBoxSound() {
    _sound = !_sound;
    // The box does not tick itself when pressed, so the new state is shown here.
    if (_CheckBoxSound) _CheckBoxSound->SetState(_sound);
    Mixer().SetFloat(kSoundParameter, _sound ? kOnDb : kOffDb);
}

void SettingsManager::PressButtonTOS() { ShowInfo(_TermsTitle, _TermsText); }

void SettingsManager::PressButtonPrivacy() { ShowInfo(_PrivacyTitle, _PrivacyText); }

void SettingsManager::ShowInfo(const std::string& title, const std::string& text) {
    if (!_InfoWindow) return;
    if (_InfoTitle) _InfoTitle->text = title;
    if (_InfoBody) {
        // The height is lines times font size plus padding: 10 lines at size 20 give 10 * 20 + 24
        // = 224.
        _InfoBody->text = text;
        // The body grows with its text, so the panel scrolls exactly as far as there is to read.
        if (auto* rect = _InfoBody->GetComponent<engine::RectTransform>())
            rect->size.y = static_cast<float>(engine::TextWrap::LineCount(text)) * _InfoBody->fontSize + kInfoPadding;
    }
    if (_InfoScroll) _InfoScroll->SetOffset(0);
    // Asked after the body is resized, because the scroll range depends on the height of the new
    // text.
    if (_InfoHint) _InfoHint->SetActive(_InfoScroll && _InfoScroll->maxOffset() > 0);
    _InfoWindow->ShowWindow();
}

void SettingsManager::PressButtonCloseInfo() {
    if (_InfoWindow) _InfoWindow->HideWindow();
}

void SettingsManager::PressButtonHome() {
    // Saves and closes first, so listeners run with the switches stored and the settings window
    // already told to hide.
    PressButtonSave();
    HomeRequestedEvent.Invoke();
}

}  // namespace game
