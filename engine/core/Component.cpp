/*
 * Forwards a component's requests to its object, scene and engine, so these calls need the
 * _gameObject that AttachComponent sets and cannot be used in a constructor.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/RunningEngine.h"
#include "engine/core/Scene.h"

namespace engine {

std::uint32_t detail::NextComponentTypeIndex() {
    // The first index handed out is 1, since As reads 0 as a type not known.
    static std::atomic<std::uint32_t> count{0};
    return ++count;
}

Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }
RunningEngine& Component::engine() const { return scene().engine(); }
const Time& Component::time() const { return scene().engine().time(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Under a hidden object only the flag changes; ApplyActivation passes the component to the
    // scene when the object is shown.
    if (!_gameObject->activeInHierarchy()) return;
    if (enabled)
        scene().ActivateComponent(*this);
    else
        scene().DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like the engines we copy, a routine cannot start on an inactive object.
    if (!_gameObject->activeInHierarchy() || _destroying) return 0;
    return scene().engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // StartRoutine returns 0 when it refuses, so that handle is ignored here.
    if (handle) scene().engine().routines().Stop(handle);
}

void Component::Invoke(float delay, std::function<void()> fn) { scene().Invoke(*this, delay, std::move(fn)); }

void Component::StopAllRoutines() { scene().engine().routines().StopAllOf(*this); }

}  // namespace engine
