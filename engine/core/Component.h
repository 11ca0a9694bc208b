#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in a fixed frame order; each type may
// state an execution order (lower runs first), ties run in creation order.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Engine;
class DiContainer;
class Collider2D;
struct Time;

// The hooks the frame loop calls on every component in every frame, as bits of a mask.
enum class FrameHook : std::uint8_t { Start = 1, Update = 2, LateUpdate = 4, FixedUpdate = 8 };
constexpr std::uint8_t kAllFrameHooks = 15;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    // Defined by the frame loop, the host of every scene (engine/loop/Engine.cpp).
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }

    virtual int ExecutionOrder() const { return 0; }
    // States the injected fields; overrides call their base first.
    virtual void Inject(DiContainer&) {}

    // Starts a timed routine owned by this component: it ends when the object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls fn after `delay` seconds of scaled time unless this component has been destroyed by then;
    // unlike routines it also fires while the object is hidden.
    void Invoke(float delay, std::function<void()> fn);

    template <class T>
    T* GetComponent() const;

    // The frame hooks this component's type overrides: the frame loop walks only the components that have
    // something to run in a hook.
    bool Runs(FrameHook hook) const { return (_hooks & static_cast<std::uint8_t>(hook)) != 0; }
    bool RunsAnyFrameHook() const { return _hooks != 0; }
    // Worked out from the type when the component is added. A hook counts as overridden unless its name,
    // looked up in T, still finds this class's own; an override out of sight (a private one) counts too.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        std::uint8_t hooks = 0;
        using Hook = void (Component::*)();
        if (!requires { requires std::is_same_v<decltype(&T::Start), Hook>; }) hooks |= Bit(FrameHook::Start);
        if (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) hooks |= Bit(FrameHook::Update);
        if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) hooks |= Bit(FrameHook::LateUpdate);
        if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; })
            hooks |= Bit(FrameHook::FixedUpdate);
        return hooks;
    }

protected:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

public:
    // Physics and pointer notifications, delivered to every component of the collider's own object.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

private:
    static constexpr std::uint8_t Bit(FrameHook hook) { return static_cast<std::uint8_t>(hook); }

    GameObject* _gameObject = nullptr;
    std::uint8_t _hooks = kAllFrameHooks;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    bool _destroying = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
// Inline: the frame loop asks it of every component in every pass.
inline bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject->activeInHierarchy();
}
}  // namespace engine
