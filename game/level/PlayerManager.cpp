/*
 * Takes hearts from the player, plays the effects of a loss and ends the level through GameManager
 * when none are left. AddDamage is the way in and runs count, effects, sound, label and event in
 * turn before LoseLevel. Each effect ends its own earlier tween first, so quick hits do not pile
 * up. Init has to run while the label is at rest, because the place it remembers is where every
 * shake returns to.
 */
#include "game/level/PlayerManager.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/DisplaySettings.h"
#include "game/audio/SoundDirector.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"

namespace game {

namespace {
constexpr const char* kSoundLoseHeart = "Sound_LoseHeart";
constexpr engine::Vec3 kShakeStrength{10, 10, 0};
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90;
const engine::Color kRed{1, 0, 0, 1};
constexpr engine::Vec3 kHeartPunch{0.5f, 0.5f, 0};
constexpr float kHeartPunchTime = 0.4f;
}  // namespace

void PlayerManager::Inject(engine::DiContainer& c) {
    _gameManager = c.TryResolve<GameManager>();
    _levelManager = c.TryResolve<LevelManager>();
    _sounds = c.TryResolve<SoundDirector>();
}

void PlayerManager::Init() {
    if (_TextLifeCount)
        if (auto* rect = _TextLifeCount->GetComponent<engine::RectTransform>())
            _textLifeOriginPos = rect->anchoredPosition();
    UpdateUI();
}

void PlayerManager::UpdateUI() {
    if (_TextLifeCount) _TextLifeCount->text = std::to_string(_lifeCount);
}

void PlayerManager::AddDamage(int hearts) {
    // A hit after the last heart does nothing, so it cannot complete the level and pay its reward
    // a second time.
    if (_lifeCount <= 0) return;
    _lifeCount -= hearts;
    AnimateLoss();
    PunchHeart();
    FlashLaneEdge();
    // With 2 hearts left a hit of 3 gives -1, which becomes 0 here, before the label and the
    // listeners get the number and before the test for 0 below.
    if (_lifeCount < 0) _lifeCount = 0;
    // A pitch drawn anew between 0.7 and 1.0 keeps repeated losses from sounding alike.
    if (_sounds) _sounds->PlaySoundPitched(kSoundLoseHeart, engine().random().Range(kPitchMin, kPitchMax));
    UpdateUI();
    OnLifeCountChangedEvent.Invoke(_lifeCount);
    if (_lifeCount == 0) LoseLevel();
}

void PlayerManager::AnimateLoss() {
    if (!_TextLifeCount) return;
    engine::Label& label = *_TextLifeCount;
    // A loss during the last one's animation starts over from the remembered place, so the label never drifts.
    engine().tweens().Kill(&label);
    engine().tweens().Kill(&label.transform());
    ResetLabelPosition();
    engine::Sequence sequence = engine().tweens().CreateSequence();
    // To red and back to white takes 2 x 0.2 = 0.4 seconds.
    sequence.Append(engine::DOColor(label, kRed, kFlashTime))
        .Append(engine::DOColor(label, engine::Color::White(), kFlashTime));
    // The colour says it as well for a player who asked for less motion.
    if (!DisplaySettings::ReduceMotion())
        sequence.Join(engine::DOShakePosition(label.transform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                              kShakeRandomness, false, true));
    sequence.SetLink(label.gameObject()).OnComplete([this] { ResetLabelPosition(); });
}

void PlayerManager::PunchHeart() {
    if (!_HeartIcon || DisplaySettings::ReduceMotion()) return;
    engine().tweens().Kill(_HeartIcon);
    // An interrupted punch can leave the heart swollen, and the next one would then start from
    // that size.
    _HeartIcon->SetLocalScale({1, 1, 1});
    engine::DOPunchScale(*_HeartIcon, kHeartPunch, kHeartPunchTime, 8).SetLink(_HeartIcon->gameObject());
}

void PlayerManager::FlashLaneEdge() {
    if (!_LaneEdgeFlash) return;
    engine::SpriteRenderer& band = *_LaneEdgeFlash;
    engine().tweens().Kill(&band);
    // Two pulses: up to 0.6 and down to 0, twice, with the last fade at double length, so 3 x 0.15
    // + 0.3 = 0.75 seconds in all. After an interruption the first fade starts from whatever alpha
    // was reached.
    engine::Sequence flash = engine().tweens().CreateSequence();
    flash.Append(engine::DOFade(band, kEdgeFlashAlpha, kEdgeFlashTime))
        .Append(engine::DOFade(band, 0, kEdgeFlashTime))
        .Append(engine::DOFade(band, kEdgeFlashAlpha, kEdgeFlashTime))
        .Append(engine::DOFade(band, 0, 2 * kEdgeFlashTime));
    flash.SetLink(band.gameObject());
}

void PlayerManager::ResetLabelPosition() {
    if (!_TextLifeCount) return;
    if (auto* rect = _TextLifeCount->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(_textLifeOriginPos);
}

void PlayerManager::LoseLevel() {
    if (!_gameManager) return;
    // CurrentWave counts from 0, so a loss in the fifth wave, index 4, is reported as 5 waves.
    // Without a wave manager the battle counts as 1 wave.
    int wave = _levelManager && _levelManager->WaveManager() ? _levelManager->WaveManager()->CurrentWave() : 0;
    _gameManager->CompleteLevel(wave + 1);
}

}  // namespace game
