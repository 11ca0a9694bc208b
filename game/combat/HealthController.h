#pragma once
// The health of a unit: takes each blow through the unit's resistance, shows the bar and a floating number,
// and raises OnDieEvent at zero. Every further blow at zero or below raises it again; the unit acts on the
// first only.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"

namespace game {

struct UnitSO;
class HealthUI;
class SoundDirector;
class VFXManager;

class HealthController : public engine::Component {
public:
    static constexpr float kStartHealth = 100;
    static constexpr float kDieEffectDelay = 2;
    static constexpr float kNumberJumpMin = 0.5f, kNumberJumpMax = 1.3f;

    engine::TemplatePtr _InfoDamagePrefab;
    engine::Event<> OnDieEvent;

    float Health() const { return _health; }

    void Inject(engine::DiContainer& container) override;
    // Keeps the definition and readies the bar; the health is not reset.
    void Init(const UnitSO* unitSO);
    virtual void AddDamage(float amount, float dirX, bool showDamage);
    virtual void Die();

protected:
    HealthController() = default;

    const UnitSO* _unitSO = nullptr;

private:
    void ShowDamageNumber(float damage, float dirX);

    float _health = kStartHealth;
    HealthUI* _healthUI = nullptr;
    engine::DiContainer* _diContainer = nullptr;
    SoundDirector* _sounds = nullptr;
    VFXManager* _vfxManager = nullptr;
};

}  // namespace game
