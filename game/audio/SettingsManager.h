#pragma once
// The music and sound switches and their window; one instance for the whole run. The first instance
// made is kept across scene loads; any later one destroys itself at once and changes nothing. Switches
// act on the mixer at once and are stored at the next save (opening or closing the window, going home).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioMixer;
class GameObject;
class Label;
class ScrollRect;
}  // namespace engine

namespace game {

class CheckBox;
class Window;

class SettingsManager : public engine::Component {
public:
    static constexpr const char* kMusicKey = "MusicSettings";
    static constexpr const char* kSoundKey = "SoundSettings";
    static constexpr const char* kMusicParameter = "MusicVolume";
    static constexpr const char* kSoundParameter = "SoundVolume";
    static constexpr float kOnDb = 0.0f;
    static constexpr float kOffDb = -80.0f;
    static constexpr const char* kBattleScene = "SampleScene";
    static constexpr float kInfoPadding = 24.0f;

    engine::GameObject* _Vis = nullptr;
    CheckBox* _CheckBoxMusic = nullptr;
    CheckBox* _CheckBoxSound = nullptr;
    // The mixer the switches drive; empty: the engine's own.
    engine::AudioMixer* _AudioMixer = nullptr;
    engine::GameObject* _Home = nullptr;
    // Opens and closes _Vis with its animation; without one _Vis is simply shown and hidden.
    Window* _Window = nullptr;
    // The panel for the terms and privacy texts: its window, title and scrolling body.
    Window* _InfoWindow = nullptr;
    engine::Label* _InfoTitle = nullptr;
    engine::Label* _InfoBody = nullptr;
    engine::ScrollRect* _InfoScroll = nullptr;
    // "Drag to read on", shown only for a text longer than its panel.
    engine::GameObject* _InfoHint = nullptr;
    std::string _TermsTitle, _TermsText, _PrivacyTitle, _PrivacyText;
    // Raised by the home button: the battle shows its leave-for-the-lobby question.
    engine::Event<> HomeRequestedEvent;

    static SettingsManager* Instance() { return s_instance.Get(); }

    void Init();
    void Load();
    void Save();
    void PressButtonOpenSettings();
    void PressButtonSave();
    void PressCheckBoxMusic();
    void PressCheckBoxSound();
    void PressButtonTOS();
    void PressButtonPrivacy();
    void PressButtonCloseInfo();
    void PressButtonHome();

    bool music() const { return _music; }
    bool sound() const { return _sound; }
    bool windowShown() const;
    // The window or the text panel it opened is up.
    bool IsOpen() const;
    // The back key: closes the text panel, or else saves and closes the window.
    void PressBack();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioMixer& Mixer();
    void ApplyVolumes();
    void ShowWindow(bool shown);
    void ShowInfo(const std::string& title, const std::string& text);

    static inline engine::Ref<SettingsManager> s_instance;
    bool _music = true;
    bool _sound = true;
};

}  // namespace game
