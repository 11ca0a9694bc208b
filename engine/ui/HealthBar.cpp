/*
 * Keeps a value and a trail that never lies below it, and Refresh writes both to the images as
 * shares of the maximum. UpdateHealth sets the value at once and Update lets the trail follow.
 */
#include "engine/ui/HealthBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

void HealthBar::Init(float maxValue) {
    _max = std::max(maxValue, 0.0f);
    _value = _trail = _max;
    _hold = 0;
    Refresh();
}

void HealthBar::UpdateHealth(float value) {
    float clamped = std::clamp(value, 0.0f, _max);
    // A further drop restarts the wait while the trail keeps its height.
    if (clamped < _value) _hold = kTrailHold;
    _value = clamped;
    if (_trail < _value) _trail = _value;
    Refresh();
}

void HealthBar::Update() {
    if (_trail <= _value) return;
    float dt = time().deltaTime;
    if (_hold > 0) {
        _hold -= dt;
        return;
    }
    // With a maximum of 200 the trail falls 300 a second, so a drop of 60 takes 0.2 seconds.
    _trail = std::max(_value, _trail - kTrailSpeed * _max * dt);
    Refresh();
}

void HealthBar::Refresh() {
    float share = [&](float v) { return _max > 0 ? v / _max : 0.0f; }(_value);
    if (fill) fill->fillAmount = share;
    if (damageTrail) damageTrail->fillAmount = _max > 0 ? _trail / _max : 0.0f;
}

}  // namespace engine
