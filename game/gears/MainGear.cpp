/*
 * Turns the main gear and makes it stall on each tick. Update advances the angle and eases the
 * speed back towards _Rpm; a tooth entering a driven gear's collider first turns that gear and
 * notifies listeners, then drops the speed. Init derives the speeds and subscribes to the teeth
 * found below this object, so they must exist before it runs.
 */
#include "game/gears/MainGear.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DiContainer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundDirector.h"
#include "game/gears/SlaveGear.h"
#include "game/gears/TeethTigger.h"
#include "game/gears/VisitedGears.h"
#include "game/level/GameManager.h"

namespace game {

void MainGear::Inject(engine::DiContainer& container) {
    Gear::Inject(container);
    _sounds = container.TryResolve<SoundDirector>();
}

void MainGear::Init() {
    Gear::Init();
    _targetRpm = _Rpm;
    // At 60 rpm the stall speed is 2.5 rpm.
    _reducedRpm = _Rpm / kStallDivisor;
    _teeth.clear();
    for (TeethTigger* tooth : gameObject().GetComponentsInChildren<TeethTigger>(true))
        _teeth.push_back(
            tooth->TriggerEnterEvent.Subscribe([this](engine::Collider2D& other) { OnTeethTriggered(other); }));
}

void MainGear::Update() {
    float dt = time().deltaTime;
    _angle += _targetRpm * 360.0f / 60.0f * dt;
    _angle -= std::floor(_angle / 360.0f) * 360.0f;
    _angle = std::clamp(_angle, 0.0f, 360.0f);  // floor can leave 360 exactly for tiny negatives
    if (_Rotor) _Rotor->SetLocalEulerAngles({0, 0, _angle});
    // The clamp keeps a long frame from overshooting the nominal speed. From 2.5 rpm, a 0.1 s
    // frame regains 12% of the missing 57.5, giving 9.4.
    _targetRpm += (_Rpm - _targetRpm) * std::clamp(dt * kRecoveryRate, 0.0f, 1.0f);
}

void MainGear::OnTeethTriggered(engine::Collider2D& collision) {
    auto* gear = collision.gameObject().GetComponent<SlaveGear>();
    if (!gear) return;
    VisitedGears visited;
    gear->RotateOneTooth(true, visited, 0);
    OnTickEvent.Invoke(*gear);
    _targetRpm = _reducedRpm;
    if (_sounds && _gameManager && _gameManager->IsWaveStarted()) _sounds->PlaySound("Sound_Tick");
}

void MainGear::OnDestroy() {
    _teeth.clear();
    Gear::OnDestroy();
}

}  // namespace game
