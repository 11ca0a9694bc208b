/*
 * Keeps a scene's object tree and the component lists the frame loop walks, and carries components
 * from creation to deletion. A new component enters the lists through OnComponentAdded and is
 * woken at once, or waits in _pending until the outermost construction scope closes. Destroy only
 * marks; FlushDestroyed later sends the callbacks, takes the components out of the lists and frees
 * the memory. The lists hold raw pointers in RunsBefore order, so a component has to leave them
 * before its object is deleted.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/core/RunningEngine.h"

namespace engine {

namespace {
// One count for every scene, so a new scene never repeats a version an old one had.
std::uint64_t s_liveChanges = 0;

// Lower execution order comes first and the lower id breaks ties: order -10 with id 7 runs before
// order 0 with id 3. The binary searches below rely on this same comparison having sorted the
// lists.
bool RunsBefore(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->Id() < b->Id();
}

constexpr FrameHook kRunningHooks[] = {FrameHook::Update, FrameHook::LateUpdate, FrameHook::FixedUpdate};

void InsertInOrder(std::vector<Component*>& list, Component* c) {
    list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
}

// Found by its place in the order, so that many deaths in one frame do not each scan the whole list.
void EraseInOrder(std::vector<Component*>& list, Component* c) {
    auto it = std::lower_bound(list.begin(), list.end(), c, RunsBefore);
    if (it != list.end() && *it == c) {
        list.erase(it);
        return;
    }
    // An order that changed after the component was added: still never leave it behind.
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Erases many at once (an object and everything under it): each is found by its place in the order and
// the rest of the list closes up in one pass, instead of once for every component.
void EraseAllInOrder(std::vector<Component*>& list, const std::vector<Component*>& leaving) {
    std::vector<std::size_t> places;
    places.reserve(leaving.size());
    // Components the binary search missed, because their order changed since insertion; they are
    // removed by a full scan at the end.
    std::vector<Component*> misplaced;
    for (Component* c : leaving) {
        auto it = std::lower_bound(list.begin(), list.end(), c, RunsBefore);
        if (it != list.end() && *it == c)
            places.push_back(static_cast<std::size_t>(it - list.begin()));
        else
            misplaced.push_back(c);
    }
    // The leaving components come in tree order, while the pass below needs rising places. A
    // repeated place would make its copy range end before it begins, so duplicates go too.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    if (!places.empty()) {
        // Each run of survivors between two removed places slides down to the write position. With
        // six entries and places 1 and 3, entry 2 moves to 1, entries 4 and 5 move to 2 and 3, and
        // the list shrinks to 4.
        std::size_t write = places.front();
        for (std::size_t i = 0; i < places.size(); ++i) {
            std::size_t from = places[i] + 1;
            std::size_t to = i + 1 < places.size() ? places[i + 1] : list.size();
            std::copy(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to),
                      list.begin() + static_cast<std::ptrdiff_t>(write));
            write += to - from;
        }
        list.resize(write);
    }
    for (Component* c : misplaced) list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

std::size_t Scene::RunningIndex(FrameHook hook) {
    switch (hook) {
        case FrameHook::LateUpdate:
            return 1;
        case FrameHook::FixedUpdate:
            return 2;
        // Update and any hook without a list of its own land on 0, so callers should pass only the
        // hooks in kRunningHooks.
        default:
            return 0;
    }
}

// A component goes into _live whether or not it is active, into one running list per frame hook it
// overrides, and into _waitingForStart while it is unstarted and has any frame hook. EraseLive and
// RemoveLive test the same conditions to undo this, so the three must change together.
void Scene::AddLive(Component& c) {
    InsertInOrder(_live, &c);
    for (FrameHook hook : kRunningHooks)
        if (c.Runs(hook)) InsertInOrder(_running[RunningIndex(hook)], &c);
    if (!c._started && c.RunsAnyFrameHook()) InsertInOrder(_waitingForStart, &c);
    LiveChanged();
}

void Scene::EraseLive(Component& c) {
    EraseInOrder(_live, &c);
    for (FrameHook hook : kRunningHooks)
        if (c.Runs(hook)) EraseInOrder(_running[RunningIndex(hook)], &c);
    if (!c._started && c.RunsAnyFrameHook()) EraseInOrder(_waitingForStart, &c);
    LiveChanged();
}

void Scene::ForgetStarted() {
    std::erase_if(_waitingForStart, [](const Component* c) { return c->_started; });
}

Scene::Scene(RunningEngine& engine, std::string name) : _host(engine), _name(std::move(name)), _liveVersion(++s_liveChanges) {}

PhysicsWorld& Scene::physics() { return _host.PhysicsOf(*this); }
bool Scene::HasPhysics() const { return _host.FindPhysics(*this) != nullptr; }

// Takes a fresh number from the shared count, so a cached version can match neither an earlier
// state of this scene nor another scene.
void Scene::LiveChanged() { _liveVersion = ++s_liveChanges; }

Scene::~Scene() {
    _tearingDown = true;
    // Everyone hears OnDestroy while every other object still exists, then all are deleted.
    for (auto& root : _roots) NotifyDestroyRecursive(*root);
    // The lists point into the objects that _roots owns, so they are emptied before the objects
    // go.
    _live.clear();
    for (auto& list : _running) list.clear();
    _waitingForStart.clear();
    LiveChanged();
    _roots.clear();
    // Comes after the objects are deleted and before the container goes, so the engine drops what
    // it keeps for this scene once no object is left in it.
    _host.SceneClosed(*this);
    _container.reset();
}

DiContainer& Scene::container() {
    if (!_container) _container = std::make_unique<DiContainer>(*this);
    return *_container;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        // A child is linked twice: the parent's transform holds a plain pointer for walking the
        // tree, and _ownedChildren holds the ownership. DeleteObject has to undo both.
        ref._transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&ref._transform);
        // A child made under an inactive parent starts inactive in the hierarchy, so its
        // components are not woken when added.
        ref._activeInHierarchy = parent->_activeInHierarchy;
        parent->_ownedChildren.push_back(std::move(obj));
    } else {
        _roots.push_back(std::move(obj));
    }
    return ref;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& root : _roots) {
        if (root->name() == name) return root.get();
        if (GameObject* g = root->FindChild(name)) return g;
    }
    return nullptr;
}

// Gives up ownership without deleting or touching the live lists; the result is null when the
// object is not a root of this scene.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& obj) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == &obj; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj) {
    if (&obj->scene() != this) obj->SetSceneRecursive(*this);
    _roots.push_back(std::move(obj));
}

// Does nothing for the same scene, for an object with a parent, or for a root this scene does not
// own. Otherwise the whole tree changes lists and owner without any wake or destroy callbacks.
void Scene::MoveRootTo(GameObject& root, Scene& other) {
    if (&other == this || root.parent()) return;
    auto owned = DetachRoot(root);
    if (!owned) return;
    std::vector<Component*> moved;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->_components) moved.push_back(c.get());
        for (auto* child : g->transform().children()) stack.push_back(&child->gameObject());
    }
    // AddLive sorts each component into the other scene's lists by the same order, and one that
    // has not started yet moves to that scene's waiting list.
    for (Component* c : moved) {
        EraseLive(*c);
        other.AddLive(*c);
    }
    // Moves both versions even when the tree holds no components and the loop above did nothing.
    LiveChanged();
    other.LiveChanged();
    other.AdoptRoot(std::move(owned));
}

Scene::ConstructionScope::ConstructionScope(Scene& scene, bool inject)
    : _scene(scene), _previousInject(scene._injectNew) {
    ++_scene._constructing;
    _scene._injectNew = inject;
}

// The inject flag goes back to the enclosing scope's value before waking begins, so a nested scope
// does not change how the outer one treats its later objects.
Scene::ConstructionScope::~ConstructionScope() {
    _scene._injectNew = _previousInject;
    _scene.EndConstruction();
}

void Scene::OnComponentAdded(Component& c) {
    AddLive(c);
    if (_constructing > 0) {
        // The inject flag is stored with each component, because nested scopes may differ and it
        // will have changed by the time the batch is handled.
        _pending.push_back({Ref<Component>(&c), _injectNew});
        return;
    }
    if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Scene::EndConstruction() {
    if (--_constructing > 0) return;
    // Waking may build more objects; they are handled in later rounds of this loop.
    while (!_pending.empty()) {
        // The batch is taken out first, since injecting and waking can add to _pending while it is
        // being walked.
        auto batch = std::move(_pending);
        _pending.clear();
        // The whole batch is injected before any of it wakes, so an Awake can use another
        // component of the batch whose dependencies are already set.
        for (auto& p : batch)
            if (Component* c = p.component.Get(); c && p.inject) container().Inject(*c);
        std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) {
            Component* ca = a.component.Get();
            Component* cb = b.component.Get();
            if (!ca || !cb) return false;
            return RunsBefore(ca, cb);
        });
        // Looked up again for each entry, as an earlier Awake may have destroyed or hidden a later
        // component. One on an inactive object has been injected but stays asleep.
        for (auto& p : batch) {
            Component* c = p.component.Get();
            if (c && !c->_destroying && c->gameObject().activeInHierarchy()) ActivateComponent(*c);
        }
    }
}

// Safe to call repeatedly: _awoken lets Awake run once, and _onEnableCalled allows one OnEnable
// until DeactivateComponent clears it. While a scope is open it wakes nothing, leaving that to
// EndConstruction.
void Scene::ActivateComponent(Component& c) {
    ++GameObject::s_activationVersion;
    if (_constructing > 0 || c._destroying) return;
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Awake may have disabled the component or hidden its object.
    if (c._enabled && !c._onEnableCalled && !c._destroying && c.gameObject().activeInHierarchy()) {
        c._onEnableCalled = true;
        c.OnEnable();
    }
}

// OnDisable is sent only to answer an earlier OnEnable. The flag is cleared before the call, so a
// nested deactivation does not send it twice.
void Scene::DeactivateComponent(Component& c) {
    if (!c._onEnableCalled) return;
    c._onEnableCalled = false;
    c.OnDisable();
}

void Scene::Destroy(GameObject& obj, float delay) {
    if (delay > 0) {
        // Only a timer is stored and the object stays unmarked until it is due: at time 10 with a
        // delay of 2.5 it is marked at 12.5.
        _delayed.push_back({Ref<GameObject>(&obj), {}, _host.time().time + delay});
        return;
    }
    if (obj._destroyMarked) return;
    obj._destroyMarked = true;
    _marked.push_back(Ref<GameObject>(&obj));
}

void Scene::Destroy(Component& component, float delay) {
    if (delay > 0) {
        _delayed.push_back({{}, Ref<Component>(&component), _host.time().time + delay});
        return;
    }
    if (component._destroying) return;
    component._destroying = true;
    // The owning object is queued, not the component. Its _destroyMarked stays unset, which is how
    // FlushDestroyed knows to remove single components and keep the object.
    _marked.push_back(Ref<GameObject>(&component.gameObject()));
}

// Even a delay of zero waits for the next TickDelayedDestroys. The call is dropped if the owner is
// gone or being destroyed by then, but an inactive owner still gets it.
void Scene::Invoke(Component& owner, float delay, std::function<void()> fn) {
    _invocations.push_back({Ref<Component>(&owner), _host.time().time + delay, std::move(fn)});
}

void Scene::TickDelayedDestroys() {
    double now = _host.time().time;
    if (!_invocations.empty()) {
        // The margin absorbs rounding in the summed time: a call due at 4.0 runs when the clock
        // reads 3.9999995.
        auto dueCall = [&](const Invocation& i) { return i.at <= now + 1e-6; };
        // Due calls are moved out before any runs, so a function that calls Invoke can grow
        // _invocations without disturbing this loop; its new call waits for a later tick.
        std::vector<Invocation> ready;
        for (auto& i : _invocations)
            if (dueCall(i)) ready.push_back(std::move(i));
        _invocations.erase(std::remove_if(_invocations.begin(), _invocations.end(),
                                          [&](const Invocation& i) { return !i.fn || dueCall(i); }),
                           _invocations.end());
        for (auto& i : ready)
            if (Component* c = i.owner.Get(); c && !c->IsDestroying()) i.fn();
    }
    if (_delayed.empty()) return;
    auto due = [&](const Delayed& d) { return d.at <= now + 1e-6; };
    std::vector<Delayed> ready;
    for (auto& d : _delayed)
        if (due(d)) ready.push_back(d);
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), due), _delayed.end());
    for (auto& d : ready) {
        // No delay is passed, so this only marks; the deletion itself happens in FlushDestroyed.
        if (GameObject* g = d.object.Get()) Destroy(*g);
        if (Component* c = d.component.Get()) Destroy(*c);
    }
}

void Scene::FlushDestroyed() {
    // Callbacks may destroy more objects. Those marks land in the emptied _marked and are handled
    // by another round of the same flush.
    while (!_marked.empty()) {
        auto batch = std::move(_marked);
        _marked.clear();
        for (auto& ref : batch) {
            GameObject* obj = ref.Get();
            if (!obj) continue;
            if (obj->_destroyMarked) {
                // A parent marked in the same flush takes its children along.
                bool ancestorMarked = false;
                // A marked child is skipped here, whichever of the two was marked first; tearing
                // down the marked ancestor notifies and deletes it once.
                for (GameObject* p = obj->parent(); p; p = p->parent())
                    if (p->_destroyMarked) ancestorMarked = true;
                if (!ancestorMarked) Teardown(*obj);
            } else {
                // Only single components of this object were destroyed.
                auto& comps = obj->_components;
                // Callbacks for all the leaving components come first and deletion follows in a
                // second pass, so they can still reach one another in OnDisable and OnDestroy.
                for (auto& c : comps)
                    if (c->_destroying) {
                        DeactivateComponent(*c);
                        if (c->_awoken) c->OnDestroy();
                    }
                for (auto it = comps.begin(); it != comps.end();) {
                    if ((*it)->_destroying) {
                        // Has to precede the erase below, which deletes the component the lists
                        // point to.
                        EraseLive(**it);
                        it = comps.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
    }
}

// Children hear it before their parent. The child list is copied, so callbacks that change the
// hierarchy do not upset the walk.
void Scene::NotifyDestroyRecursive(GameObject& obj) {
    auto children = obj._transform.children();
    for (auto* child : children) NotifyDestroyRecursive(child->gameObject());
    // Walked by index with the size read each time, so a component added by a callback is reached
    // as well.
    for (std::size_t i = 0; i < obj._components.size(); ++i) {
        Component& c = *obj._components[i];
        // Set before the callbacks so that ActivateComponent refuses to wake or enable the
        // component again.
        c._destroying = true;
        if (c._onEnableCalled) {
            c._onEnableCalled = false;
            c.OnDisable();
        }
        // A component that never woke gets no OnDestroy, and clearing the flag keeps a second pass
        // from repeating it.
        if (c._awoken) {
            c._awoken = false;
            c.OnDestroy();
        }
    }
}

// Removes a whole tree with one pass per list instead of one per component. The components must
// still exist, since their order, hooks and started flag are read here.
void Scene::RemoveLive(GameObject& obj) {
    std::vector<Component*> leaving;
    CollectComponents(obj, leaving);
    if (leaving.empty()) return;
    EraseAllInOrder(_live, leaving);
    std::vector<Component*> running;
    for (FrameHook hook : kRunningHooks) {
        running.clear();
        for (Component* c : leaving)
            if (c->Runs(hook)) running.push_back(c);
        if (!running.empty()) EraseAllInOrder(_running[RunningIndex(hook)], running);
    }
    std::vector<Component*> waiting;
    for (Component* c : leaving)
        if (!c->_started && c->RunsAnyFrameHook()) waiting.push_back(c);
    if (!waiting.empty()) EraseAllInOrder(_waitingForStart, waiting);
    LiveChanged();
}

void Scene::CollectComponents(GameObject& obj, std::vector<Component*>& out) {
    for (auto& c : obj._components) out.push_back(c.get());
    for (auto* child : obj._transform.children()) CollectComponents(child->gameObject(), out);
}

// The order matters: callbacks run while the tree is whole and listed, then the lists let go of
// it, then the memory is freed.
void Scene::Teardown(GameObject& obj) {
    NotifyDestroyRecursive(obj);
    RemoveLive(obj);
    DeleteObject(obj);
}

// Frees the object together with the children it owns, so the reference is dead on return. For a
// child, the transform link goes first, while the transform still exists.
void Scene::DeleteObject(GameObject& obj) {
    if (GameObject* parent = obj.parent()) {
        auto& sib = parent->_transform._children;
        sib.erase(std::remove(sib.begin(), sib.end(), &obj._transform), sib.end());
        auto& owned = parent->_ownedChildren;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &obj; }), owned.end());
    } else {
        _roots.erase(std::remove_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == &obj; }),
                     _roots.end());
    }
}

// Counts inactive objects too, and those marked for destruction until they are flushed. An
// explicit stack keeps deep trees from using up the call stack.
std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    std::vector<const GameObject*> stack;
    for (auto& r : _roots) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        ++n;
        for (auto* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    return n;
}

}  // namespace engine
