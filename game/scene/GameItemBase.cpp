/*
 * Connects an item to four battle events and turns each one into a call of a virtual hook. Inject
 * has to run before Init: without a manager, Init only caches the transform and subscribes to
 * nothing.
 */
#include "game/scene/GameItemBase.h"

#include "engine/core/DiContainer.h"
#include "game/level/GameManager.h"

namespace game {

void GameItemBase::Inject(engine::DiContainer& container) { _gameManager = container.TryResolve<GameManager>(); }

void GameItemBase::Init() {
    _transform = &transform();
    if (!_gameManager) return;
    // Clears the handles of an earlier Init before they are filled again.
    RemoveListeners();
    _completeLevel = _gameManager->CompleteLevelEvent.Subscribe([this](int waves) { OnCompleteLevel(waves); });
    _completeWave = _gameManager->CompleteWaveEvent.Subscribe(
        [this](bool lastWave, int waves) { OnCompleteWave(lastWave, waves); });
    _startLevel = _gameManager->StartLevelEvent.Subscribe([this] { OnStartLevel(); });
    _startWave = _gameManager->StartWaveEvent.Subscribe([this] { OnStartWave(); });
}

void GameItemBase::RemoveListeners() {
    _completeLevel.Reset();
    _completeWave.Reset();
    _startLevel.Reset();
    _startWave.Reset();
}

}  // namespace game
