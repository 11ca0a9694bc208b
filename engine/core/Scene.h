#pragma once
// A scene owns its root objects and its dependency container; its physics world is kept by the running
// engine. Objects made while a construction scope is open are injected (when asked) and woken
// together when the outermost scope closes, in execution order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class RunningEngine;
class DiContainer;
class PhysicsWorld;

class Scene {
public:
    Scene(RunningEngine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // The engine that runs this scene.
    RunningEngine& engine() const { return _host; }
    DiContainer& container();
    // This scene's physics world, made on first use.
    PhysicsWorld& physics();
    bool HasPhysics() const;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    GameObject* Find(const std::string& name) const;

    // Marks the object for deletion at the end of the frame, or after a delay of scaled time.
    void Destroy(GameObject& obj, float delay = 0);
    void Destroy(Component& component, float delay = 0);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendObjectsOfType(out, includeInactive);
        return out;
    }
    // The same search, added to the end of `out`: one list for every root (and scene), not one each.
    template <class T>
    void AppendObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& root : _roots) root->CollectInChildren(out, includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : _roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    class ConstructionScope {
    public:
        ConstructionScope(Scene& scene, bool inject);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& _scene;
        bool _previousInject;
    };
    bool IsConstructing() const { return _constructing > 0; }
    // Forgets the objects waiting to wake, for a scene thrown away before it was ever activated.
    void DiscardPending() { _pending.clear(); }

    // Components woken and not yet deleted, in execution order then creation order.
    const std::vector<Component*>& liveComponents() const { return _live; }
    // The live components whose type overrides that hook (Update, LateUpdate or FixedUpdate), in the same
    // order.
    const std::vector<Component*>& liveRunning(FrameHook hook) const { return _running[RunningIndex(hook)]; }
    // 0, 1 and 2 for Update, LateUpdate and FixedUpdate.
    static std::size_t RunningIndex(FrameHook hook);
    // Live components not yet started whose type runs any frame hook, in the same order; the frame loop
    // starts them and then calls ForgetStarted.
    const std::vector<Component*>& waitingForStart() const { return _waitingForStart; }
    void ForgetStarted();
    // Changes whenever liveComponents does, and is never the same for two scenes: the frame loop keeps
    // its merged lists until it moves.
    std::uint64_t liveVersion() const { return _liveVersion; }

    void Invoke(Component& owner, float delay, std::function<void()> fn);

    // Frame steps driven by the engine.
    void TickDelayedDestroys();
    void FlushDestroyed();
    bool HasPendingDestroys() const { return !_marked.empty(); }
    std::size_t ObjectCount() const;
    // Hands a root object and everything under it to another scene (objects kept across loads).
    void MoveRootTo(GameObject& root, Scene& other);

private:
    friend class GameObject;
    friend class Component;
    friend class Engine;

    void OnComponentAdded(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void EndConstruction();
    std::unique_ptr<GameObject> DetachRoot(GameObject& obj);
    void AdoptRoot(std::unique_ptr<GameObject> obj);
    void Teardown(GameObject& obj);
    void NotifyDestroyRecursive(GameObject& obj);
    void RemoveLive(GameObject& obj);
    static void CollectComponents(GameObject& obj, std::vector<Component*>& out);
    void AddLive(Component& c);
    void EraseLive(Component& c);
    void DeleteObject(GameObject& obj);
    void LiveChanged();

    RunningEngine& _host;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _live;
    std::vector<Component*> _running[3];  // by RunningIndex
    std::vector<Component*> _waitingForStart;
    std::uint64_t _liveVersion;
    struct Pending {
        Ref<Component> component;
        bool inject;
    };
    std::vector<Pending> _pending;
    int _constructing = 0;
    bool _injectNew = false;
    std::vector<Ref<GameObject>> _marked;
    struct Delayed {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<Delayed> _delayed;
    struct Invocation {
        Ref<Component> owner;
        double at;
        std::function<void()> fn;
    };
    std::vector<Invocation> _invocations;
    std::unique_ptr<DiContainer> _container;
    bool _tearingDown = false;
};

}  // namespace engine
