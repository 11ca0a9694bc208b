#pragma once
// The player's hearts: shown on a label that flashes and shakes on every loss; when none are left the
// level is over. Enemies that walk past the player's end of the lane report the loss here.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/scene/IEntryPointable.h"

namespace engine {
class Label;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
class LevelManager;
class SoundDirector;

class PlayerManager : public engine::Component, public IEntryPointable {
public:
    static constexpr int kStartLifeCount = 10;
    static constexpr float kFlashTime = 0.2f;
    static constexpr float kShakeTime = 0.3f;
    static constexpr float kPitchMin = 0.7f, kPitchMax = 1.0f;

    static constexpr float kEdgeFlashAlpha = 0.6f;
    static constexpr float kEdgeFlashTime = 0.15f;

    engine::Label* _TextLifeCount = nullptr;
    // Beside the count: the heart that punches on a loss, and a band at the lane's left edge, where the
    // enemy got through, that flashes red. Both optional.
    engine::Transform* _HeartIcon = nullptr;
    engine::SpriteRenderer* _LaneEdgeFlash = nullptr;

    // Raised with the hearts left after every loss.
    engine::Event<int> OnLifeCountChangedEvent;

    void Inject(engine::DiContainer& container) override;
    void Init() override;
    void UpdateUI();
    int LifeCount() const { return _lifeCount; }
    // Hearts taken by an enemy that reached the player's side; never below 0, and none once all are gone.
    void AddDamage(int hearts);
    void LoseLevel();

protected:
    int _lifeCount = kStartLifeCount;

private:
    void AnimateLoss();
    void PunchHeart();
    void FlashLaneEdge();
    void ResetLabelPosition();

    engine::Vec2 _textLifeOriginPos{};
    GameManager* _gameManager = nullptr;
    LevelManager* _levelManager = nullptr;
    SoundDirector* _sounds = nullptr;
};

}  // namespace game
