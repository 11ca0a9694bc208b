#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in a fixed frame order; each type may
// state an execution order (lower runs first), ties run in creation order.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;
class RunningEngine;
class DiContainer;
class Collider2D;
struct Time;

namespace detail {
template <class T>
T* As(Component* c);
}  // namespace detail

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
    // The engine that runs this component's scene.
    RunningEngine& engine() const;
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
    template <class T>
    friend T* detail::As(Component* c);
    static constexpr std::uint8_t Bit(FrameHook hook) { return static_cast<std::uint8_t>(hook); }

    GameObject* _gameObject = nullptr;
    std::uint32_t _typeIndex = 0;  // the component's own type, numbered when added; 0: not known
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

namespace detail {
std::uint32_t NextComponentTypeIndex();

template <class T>
std::uint32_t ComponentTypeIndex() {
    static const std::uint32_t index = NextComponentTypeIndex();
    return index;
}

// Objects are searched by type all the time and most casts fail, each failure walking the type's bases;
// the answer for a component type never changes, so it is kept, per thread, by the type's number.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        enum : std::uint8_t { kUnknown, kIsOne, kIsNot };
        thread_local std::vector<std::uint8_t> known;
        std::uint32_t type = c->_typeIndex;
        if (type == 0) return dynamic_cast<T*>(c);
        if (type < known.size()) {
            if (known[type] == kIsNot) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>)
                if (known[type] == kIsOne) return static_cast<T*>(c);
        }
        T* cast = dynamic_cast<T*>(c);
        if (type >= known.size()) known.resize(type + 1, kUnknown);
        known[type] = cast ? kIsOne : kIsNot;
        return cast;
    }
}
}  // namespace detail
}  // namespace engine
