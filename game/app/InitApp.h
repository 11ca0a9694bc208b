#pragma once
// The start-up: sets the frame rate, starts the social platform, picks the first scene (the battle on the
// very first launch, the lobby afterwards) and loads it behind the progress slider. It stays for the whole
// run: it stops the game's time while the game is hidden and reports each return to the foreground.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Preferences;
class SocialPlatform;
class Slider;
struct AsyncOperation;
}  // namespace engine

namespace game {

class InitApp : public engine::Component {
public:
    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr const char* kBattleScene = "SampleScene";
    static constexpr const char* kLobbyScene = "Lobby";
    static constexpr float kReadyProgress = 0.9f;
    static constexpr double kActivateDelay = 0.5;

    engine::Ref<engine::Slider> _LoadSlider;
    engine::SocialPlatform* _social = nullptr;
    // Where "FirstLaunch" lives, in plain (not encrypted) form.
    engine::Preferences* _prefs = nullptr;
    // Begins a held-back load; the engine's by default (tests hand in their own operations).
    std::function<std::shared_ptr<engine::AsyncOperation>(const std::string&)> _BeginLoad;

    // The slider's value for a load's progress: full once the load is ready to activate.
    static float SliderValue(float progress);
    const std::string& loadingScene() const { return _loadingScene; }
    bool hidden() const { return _hidden; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void InitCallback();
    void OnVisibility(bool isGameShown);
    void ReportActivation();
    engine::Routine LoadSceneAsync(std::string sceneName);
    std::shared_ptr<engine::AsyncOperation> BeginLoad(const std::string& sceneName);

    std::string _loadingScene;
    bool _hidden = false;
    float _timeScaleBeforeHide = 1;
};

}  // namespace game
