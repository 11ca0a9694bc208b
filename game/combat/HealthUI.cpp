/*
 * Init sets the bar's maximum and hides it; ShowHealth reveals it and passes the amount on
 * unclamped.
 */
#include "game/combat/HealthUI.h"

#include "engine/ui/HealthBar.h"

namespace game {

void HealthUI::Init() {
    if (!_HealthBar) return;
    _HealthBar->Init(kMaxHealth);
    _HealthBar->gameObject().SetActive(false);
}

void HealthUI::ShowHealth(float amount) {
    if (!_HealthBar) return;
    _HealthBar->gameObject().SetActive(true);
    _HealthBar->UpdateHealth(amount);
}

}  // namespace game
