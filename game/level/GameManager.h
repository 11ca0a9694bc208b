#pragma once
// The state keeper of a battle: starts the level, starts and completes waves, completes the level and pays
// its reward, and raises the five battle events the rest of the battle listens to.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/scene/IEntryPointable.h"
#include "game/scene/MoneyType.h"

namespace engine {
class Label;
}

namespace game {

class CamerasDirector;
class LevelManager;
class SoundDirector;
class GearsFieldManager;
class FinishWindow;
class BattleStats;

class GameManager : public engine::Component, public IEntryPointable {
public:
    static constexpr const char* _CamChoice = "CM choise";
    static constexpr const char* _CamGame = "CM game";
    static constexpr const char* kEmptyFieldNotice = "Empty field,\r\nadd units!";

    // Authored references; all but the complete window may be left empty.
    engine::GameObject* _MessageNotify = nullptr;
    engine::Label* _TextMessage = nullptr;
    FinishWindow* _CompleteWindow = nullptr;
    FinishWindow* _FailWindow = nullptr;
    engine::GameObject* _GearPlaceBucket = nullptr;
    // The start button is offered only while the player prepares, so a wave cannot start while the
    // preparation view is still due to come back.
    engine::GameObject* _StartButton = nullptr;
    // Controls that make no sense once the level is over (home, pause, speed): hidden when it completes.
    std::vector<engine::GameObject*> _HiddenWhenLevelEnds;

    engine::Event<> StartLevelEvent;
    engine::Event<int> CompleteLevelEvent;
    engine::Event<> StartWaveEvent;
    engine::Event<bool, int> CompleteWaveEvent;
    engine::Event<> SaveGameEvent;

    bool IsWaveStarted() const { return _isWaveStarted; }
    bool IsLevelComplete() const { return _isLevelComplete; }

    void Inject(engine::DiContainer& container) override;
    void Init() override;
    void StartLevel();
    void StartWave();
    void CompleteWave(bool lastWave, int wavesCount);
    void CompleteLevel(int wavesCount);
    int GetLevelRewardAmount(MoneyType moneyType) const;
    bool CheckRedyForBattle() const;
    void ShowMessageNotify(const std::string& text);
    void HideMessageNotify();

    void PressButtonStartWave();
    void PressButtonStartLevel();
    void PressButtonCloseEmptyOfficeNotify();
    void PressButtonNextLevel();
    void PressButtonReloadLevel();
    void PressButtonOpenSettings();

protected:
    void OnDestroy() override;

private:
    engine::Routine DelayShowCamChoise();
    void ShowPreparation();
    engine::Routine ShowStartButtonWhenStill();
    bool IsCameraBlending() const;
    static void SafeCloseWindow(FinishWindow* window);
    void SetBucketShown(bool shown);

    CamerasDirector* _cameras = nullptr;
    LevelManager* _levelManager = nullptr;
    SoundDirector* _sounds = nullptr;
    GearsFieldManager* _gearsFieldManager = nullptr;
    BattleStats* _stats = nullptr;
    bool _isWaveStarted = false;
    bool _isLevelComplete = false;
};

}  // namespace game
