/*
 * Moves a battle between preparation, a running wave and a finished level. Two flags,
 * _isWaveStarted and _isLevelComplete, hold that state, and the methods that change it also raise
 * the matching event and switch cameras and controls. Inject has to come before Init, which would
 * otherwise skip the gear field and the camera. After a wave that is not the last, one routine
 * waits and brings the preparation view back, then a second returns the start button; both look at
 * the flags again after waiting, because the player may have acted meanwhile.
 */
#include "game/level/GameManager.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "game/audio/SettingsManager.h"
#include "game/audio/SoundDirector.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/BestWaves.h"
#include "game/economy/MoneyManager.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/BattleStats.h"
#include "game/level/CamerasDirector.h"
#include "game/level/FinishWindow.h"
#include "game/level/LevelManager.h"
#include "game/scene/LevelSO.h"

namespace game {

namespace {
constexpr double kCamChoiceDelay = 4.0;  // the preparation view returns this long after a wave
}

void GameManager::Inject(engine::DiContainer& c) {
    _cameras = c.TryResolve<CamerasDirector>();
    _levelManager = c.TryResolve<LevelManager>();
    _sounds = c.TryResolve<SoundDirector>();
    _gearsFieldManager = c.TryResolve<GearsFieldManager>();
    _stats = c.TryResolve<BattleStats>();
}

void GameManager::Init() {
    SafeCloseWindow(_CompleteWindow);
    SafeCloseWindow(_FailWindow);
    if (_MessageNotify) _MessageNotify->SetActive(false);
    // The field needs the level's main gear ID, so it is left alone when no level is set. It comes
    // before StartLevel, so listeners to the start event find the field already set up.
    if (_gearsFieldManager && _levelManager && _levelManager->CurrentLevelSO())
        _gearsFieldManager->Init(_levelManager->CurrentLevelSO()->PlaceMainGearID);
    StartLevel();
}

void GameManager::SafeCloseWindow(FinishWindow* window) {
    if (window) window->CloseWindow();
}

void GameManager::SetBucketShown(bool shown) {
    if (_GearPlaceBucket) _GearPlaceBucket->SetActive(shown);
}

void GameManager::ShowPreparation() {
    if (_cameras) _cameras->SetCamActive(_CamChoice);
    SetBucketShown(true);
    StartRoutine(ShowStartButtonWhenStill());
}

// Runs alongside ShowPreparation, which has just switched the camera. The first frame is given
// away so that the blend can begin before IsCameraBlending is asked.
engine::Routine GameManager::ShowStartButtonWhenStill() {
    // The offers ride in with the camera; the button waits until they have arrived, so it never covers them.
    co_await engine::NextFrame();
    while (IsCameraBlending()) co_await engine::NextFrame();
    // The wait spans frames, so a wave may have started or the level may have ended by now; the
    // button must not come back in either case.
    if (_isWaveStarted || _isLevelComplete) co_return;
    if (_StartButton) _StartButton->SetActive(true);
}

// Without a main camera the answer is false, so the start button is not held back for ever.
bool GameManager::IsCameraBlending() const {
    engine::Camera* camera = engine().mainCamera();
    return camera && camera->IsBlending();
}

// Shows the start button at once, unlike ShowPreparation, which waits for the camera to settle.
void GameManager::StartLevel() {
    if (_cameras) _cameras->SetCamActive(_CamChoice);
    StartLevelEvent.Invoke();
    _isWaveStarted = false;
    SetBucketShown(true);
    if (_StartButton) _StartButton->SetActive(true);
}

void GameManager::StartWave() {
    if (_isWaveStarted) return;
    if (_cameras) _cameras->SetCamActive(_CamGame);
    // Set before the event goes out, so listeners that ask IsWaveStarted already get true. The
    // check at the top keeps a second call from spawning the wave's enemies twice.
    _isWaveStarted = true;
    StartWaveEvent.Invoke();
    SetBucketShown(false);
    if (_StartButton) _StartButton->SetActive(false);
    HideMessageNotify();
}

// The flag falls before the event, so listeners see the wave as over. WaveManager passes false for
// lastWave, so the waves it completes lead back to preparation.
void GameManager::CompleteWave(bool lastWave, int wavesCount) {
    _isWaveStarted = false;
    CompleteWaveEvent.Invoke(lastWave, wavesCount);
    if (!lastWave) StartRoutine(DelayShowCamChoise());
}

engine::Routine GameManager::DelayShowCamChoise() {
    co_await engine::Wait(kCamChoiceDelay);
    // A wave started in the meantime keeps its own view; the pending return is simply dropped.
    if (_isWaveStarted) co_return;
    ShowPreparation();
}

void GameManager::CompleteLevel(int wavesCount) {
    // Listeners run while the flags still show the old state; WaveManager uses this call to stop
    // releasing enemies.
    CompleteLevelEvent.Invoke(wavesCount);
    _isWaveStarted = false;
    _isLevelComplete = true;
    for (engine::GameObject* control : _HiddenWhenLevelEnds)
        if (control) control->SetActive(false);
    // The level's base amount and the number of waves go into the balance formula. The result is
    // both shown in the window and paid out below, so the two figures agree. papperClips are the
    // gold coins, coffeePoints the diamonds.
    int papperClips =
        BalanceManager::CalculateGoldCoinsRewardForWave(wavesCount, GetLevelRewardAmount(MoneyType::GoldCoins));
    int coffeePoints =
        BalanceManager::CalculateDiamonsRewardForWave(wavesCount, GetLevelRewardAmount(MoneyType::Diamonds));
    if (_CompleteWindow) _CompleteWindow->ShowWindow(papperClips, coffeePoints, wavesCount);
    // Recorded before the summary is filled, which shows the best result next to whether this
    // battle set it.
    bool newBest = BestWaves::Record(wavesCount);
    if (_CompleteWindow && _stats)
        _CompleteWindow->ShowSummary(BestWaves::Get(), newBest, _stats->Kills(), _stats->EmployeesSent(),
                                     _stats->DonutsEarned());
    if (MoneyManager* money = MoneyManager::Instance()) {
        money->AddMoney(MoneyType::GoldCoins, papperClips);
        money->AddMoney(MoneyType::Diamonds, coffeePoints);
    }
    if (_sounds) _sounds->PlaySound("Sound_Finish");
}

// The first entry of the asked type wins and later ones of the same type are ignored. A type the
// level does not pay, or a missing level manager, gives 0.
int GameManager::GetLevelRewardAmount(MoneyType moneyType) const {
    if (!_levelManager) return 0;
    for (const LevelReward& reward : _levelManager->CurrentLevelRewards)
        if (reward.MoneyType == moneyType) return reward.Amount;
    return 0;
}

// One spawn gear anywhere on the field is enough. An empty place yields null, and the cast of null
// is null again, so it does not count.
bool GameManager::CheckRedyForBattle() const {
    if (!_gearsFieldManager) return false;
    for (GearPlace* place : _gearsFieldManager->GearPlaces)
        if (place && dynamic_cast<SlaveGearSpawn*>(place->PlacedGear())) return true;
    return false;
}

void GameManager::ShowMessageNotify(const std::string& text) {
    if (_TextMessage) _TextMessage->text = text;
    if (_MessageNotify) _MessageNotify->SetActive(true);
}

void GameManager::HideMessageNotify() {
    if (_MessageNotify) _MessageNotify->SetActive(false);
}

// Without a spawn gear the wave does not start and the notice goes up instead; StartWave takes it
// down again.
void GameManager::PressButtonStartWave() {
    if (_isWaveStarted) return;
    if (CheckRedyForBattle())
        StartWave();
    else
        ShowMessageNotify(kEmptyFieldNotice);
}

void GameManager::PressButtonStartLevel() {
    if (!_isWaveStarted) StartLevel();
}

void GameManager::PressButtonCloseEmptyOfficeNotify() { HideMessageNotify(); }

void GameManager::PressButtonNextLevel() {
    // Tweens registered on this object are ended first, so none is left running on it while the
    // scene changes.
    engine().tweens().Kill(this);
    engine().LoadScene("Lobby");
}

void GameManager::PressButtonReloadLevel() { PressButtonNextLevel(); }

void GameManager::PressButtonOpenSettings() {
    if (SettingsManager* settings = SettingsManager::Instance()) settings->PressButtonOpenSettings();
}

// Drops the listeners of all five events, so no handler is kept beyond the battle.
void GameManager::OnDestroy() {
    StartLevelEvent.Clear();
    CompleteLevelEvent.Clear();
    StartWaveEvent.Clear();
    CompleteWaveEvent.Clear();
    SaveGameEvent.Clear();
}

}  // namespace game
