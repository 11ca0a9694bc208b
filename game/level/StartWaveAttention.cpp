/*
 * Asks every frame whether a wave could be started and switches the button's attention effect to
 * match, only on a change, so a running pulse is not enabled again.
 */
#include "game/level/StartWaveAttention.h"

#include "engine/core/GameObject.h"
#include "game/app/ButtonAttention.h"
#include "game/level/GameManager.h"

namespace game {

bool StartWaveAttention::ShouldPulse() const {
    if (!_GameManager || _GameManager->IsWaveStarted()) return false;
    if (_GameManager->_MessageNotify && _GameManager->_MessageNotify->activeSelf()) return false;
    return _GameManager->CheckRedyForBattle();
}

void StartWaveAttention::Update() {
    if (!_Attention) return;
    bool pulse = ShouldPulse();
    if (_Attention->enabled() != pulse) _Attention->SetEnabled(pulse);
}

}  // namespace game
