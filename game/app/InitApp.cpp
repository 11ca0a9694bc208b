/*
 * Runs the path from launch to the first scene and then stays on as a service. Awake makes the
 * object outlive scene changes, Start opens the social platform and begins LoadSceneAsync, and
 * Update keeps driving the platform. OnVisibility stops and restores the game's time through
 * _hidden and the saved time scale, while OnApplicationPause reports activation on return.
 */
#include "game/app/InitApp.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/SocialPlatform.h"
#include "engine/ui/Slider.h"
#include "game/audio/DisplaySettings.h"

namespace game {

// Progress 0.45 gives 0.5, and 0.9 or more gives a full 1.
float InitApp::SliderValue(float progress) { return std::clamp(progress / kReadyProgress, 0.0f, 1.0f); }

void InitApp::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    // The player's choice (30 or 60), 60 until one is made.
    engine().time().targetFrameRate = DisplaySettings::TargetFrameRate();
}

void InitApp::Start() {
    if (_social) {
        if (_social->IsInitialized())
            _social->ActivateApp();
        else
            _social->Init([this] { InitCallback(); }, [this](bool shown) { OnVisibility(shown); });
    }
    // No preferences or no stored value reads as 1, a first launch.
    int firstLaunch = _prefs ? _prefs->GetInt(kFirstLaunchKey, 1) : 1;
    if (firstLaunch != 1) {
        StartRoutine(LoadSceneAsync(kLobbyScene));
        return;
    }
    StartRoutine(LoadSceneAsync(kBattleScene));
    // Stored at once, not after the load: a launch that dies in the battle's first second still counts.
    if (_prefs) _prefs->SetInt(kFirstLaunchKey, 0);
}

void InitApp::Update() {
    if (_social) _social->Update();
}

void InitApp::InitCallback() {
    if (_social && _social->IsInitialized()) _social->ActivateApp();
}

// At speed 2, a second hide in a row must not save the 0 set by the first; showing the game then
// gives 2 again.
void InitApp::OnVisibility(bool isGameShown) {
    engine::Time& time = engine().time();
    if (!isGameShown) {
        // Whatever speed the player chose is what comes back, not plain 1.
        if (!_hidden) _timeScaleBeforeHide = time.timeScale;
        _hidden = true;
        time.timeScale = 0;
        return;
    }
    if (!_hidden) return;
    _hidden = false;
    time.timeScale = _timeScaleBeforeHide;
}

void InitApp::OnApplicationPause(bool paused) {
    if (paused || !_social) return;
    if (_social->IsInitialized())
        _social->ActivateApp();
    else
        _social->Init([this] { ReportActivation(); });
}

void InitApp::ReportActivation() {
    if (_social) _social->ActivateApp();
}

std::shared_ptr<engine::AsyncOperation> InitApp::BeginLoad(const std::string& sceneName) {
    return _BeginLoad ? _BeginLoad(sceneName) : engine().LoadSceneAsync(sceneName);
}

// The name is taken by value because the coroutine outlives the call that passed it.
engine::Routine InitApp::LoadSceneAsync(std::string sceneName) {
    _loadingScene = sceneName;
    std::shared_ptr<engine::AsyncOperation> op = BeginLoad(sceneName);
    if (op && op->failed && sceneName != kBattleScene) {
        // A build without that scene still plays: the battle is always there.
        _loadingScene = kBattleScene;
        op = BeginLoad(kBattleScene);
    }
    if (!op || op->failed) co_return;
    // Holds the new scene back until the slider has shown the load as full.
    op->allowSceneActivation = false;
    while (!op->isDone) {
        if (engine::Slider* slider = _LoadSlider.Get()) slider->SetValue(SliderValue(op->progress));
        if (op->progress >= kReadyProgress) {
            co_await engine::Wait(kActivateDelay);
            op->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
