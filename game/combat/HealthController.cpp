/*
 * Turns a blow into lost health, feedback and, at zero or below, death. Inject and Init gather the
 * collaborators, each of which may be absent and is then skipped. AddDamage updates the bar first,
 * then the number and sound, and lastly raises the death event and requests its effect.
 */
#include "game/combat/HealthController.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundDirector.h"
#include "game/combat/HealthUI.h"
#include "game/combat/InfoDamage.h"
#include "game/combat/VFXManager.h"
#include "game/scene/UnitSO.h"

namespace game {

void HealthController::Inject(engine::DiContainer& container) {
    _diContainer = container.TryResolve<engine::DiContainer>();
    _sounds = container.TryResolve<SoundDirector>();
    _vfxManager = container.TryResolve<VFXManager>();
}

void HealthController::Init(const UnitSO* unitSO) {
    _unitSO = unitSO;
    _healthUI = gameObject().GetComponentInChildren<HealthUI>(true);
    if (_healthUI) _healthUI->Init();
}

void HealthController::AddDamage(float amount, float dirX, bool showDamage) {
    float resist = _unitSO ? _unitSO->DamageResist : 1.0f;
    // Resistance divides the blow: 30 against 1.5 takes 20, so 100 becomes 80.
    float damage = amount / resist;
    _health -= damage;
    if (_healthUI) _healthUI->ShowHealth(_health);
    if (showDamage) {
        // The shown number is at least 1, though the health loses the exact amount, such as 0.4.
        ShowDamageNumber(std::max(damage, 1.0f), dirX);
        if (_sounds) _sounds->PlaySoundPitched("Sound_Damage", engine().random().Range(0.7f, 1.0f));
    }
    if (_health <= 0) {
        Die();
        if (_vfxManager) _vfxManager->MakeVFX("Die", kDieEffectDelay, transform().position());
    }
}

void HealthController::ShowDamageNumber(float damage, float dirX) {
    if (!_diContainer || !_InfoDamagePrefab) return;
    engine::Vec3 at = transform().position();
    auto* info = _diContainer->InstantiateComponent<InfoDamage>(*_InfoDamagePrefab, at);
    float reach = engine().random().Range(kNumberJumpMin, kNumberJumpMax);
    // The number travels towards dirX: from x = 3 with reach 0.8 and dirX -1 it heads for 2.2.
    if (info) info->Init(damage, {at.x + reach * dirX, at.y, at.z});
}

void HealthController::Die() { OnDieEvent.Invoke(); }

}  // namespace game
