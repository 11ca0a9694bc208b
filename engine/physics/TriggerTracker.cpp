/*
 * Turns the overlaps reported during a physics step into one entry per newly touching pair.
 * Observe gathers sightings, EndStep makes entries of them and keeps this step's pairs for the
 * next comparison, TakeEntries hands the entries over, and Deliver tells both colliders. They have
 * to run in that order, with Deliver last, because listeners may destroy the objects involved.
 * Entries therefore hold Refs, while sightings hold plain pointers that last only until EndStep.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
bool MarkedForDestruction(const GameObject& obj) {
    for (const GameObject* g = &obj; g; g = g->parent())
        if (g->IsDestroyed()) return true;
    return false;
}

bool TakesPart(const Collider2D* c) {
    return c && c->IsInWorld() && c->isActiveAndEnabled() && !MarkedForDestruction(c->gameObject());
}

// Storage reused from one notification to the next, so a batch of entries allocates once, not per entry.
struct NotifyScratch {
    std::vector<Component*> found;
    std::vector<Ref<Component>> listeners;
};

void Notify(Collider2D& receiver, const Ref<Collider2D>& other, NotifyScratch& scratch) {
    // Listeners may add, remove or destroy components: walk a guarded copy.
    receiver.gameObject().GetComponents(scratch.found);
    std::vector<Ref<Component>>& listeners = scratch.listeners;
    listeners.clear();
    for (Component* c : scratch.found) listeners.emplace_back(c);
    for (const Ref<Component>& ref : listeners) {
        // Looked up again for each listener, since the one before may have destroyed the other
        // collider.
        Collider2D* o = other.Get();
        if (!o) return;
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnTriggerEnter2D(*o);
    }
}
}  // namespace

void TriggerTracker::Observe(Collider2D& trigger, Collider2D& other, bool overlapsNow) {
    ObjectId a = trigger.Id(), b = other.Id();
    // Ordering the ids gives both directions one key: 7 meeting 3 and 3 meeting 7 are both {3, 7}.
    Pair key = a < b ? Pair{a, b} : Pair{b, a};
    // A pair met only along the path is not remembered, so if it overlaps in the next step it
    // enters again.
    if (overlapsNow) _current.push_back(key);
    // The search relies on _previous being sorted; a pair found there was already touching and is
    // no news.
    if (std::binary_search(_previous.begin(), _previous.end(), key)) return;
    _sightings.push_back({&trigger, &other, key});
}

void TriggerTracker::EndStep() {
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
    _previous.swap(_current);
    _current.clear();
    // One entry per pair, from its first sighting; the colliders all still exist, nothing ran meanwhile.
    std::stable_sort(_sightings.begin(), _sightings.end(),
                     [](const Sighting& a, const Sighting& b) { return a.pair < b.pair; });
    for (std::size_t i = 0; i < _sightings.size(); ++i)
        if (i == 0 || _sightings[i].pair != _sightings[i - 1].pair)
            _entries.push_back(
                {Ref<Collider2D>(_sightings[i].trigger), Ref<Collider2D>(_sightings[i].other), _sightings[i].pair});
    _sightings.clear();
}

// Erasing keeps the remaining pairs in order, so _previous stays fit for the binary search.
void TriggerTracker::Forget(ObjectId collider) {
    std::erase_if(_previous, [&](const Pair& p) { return p.first == collider || p.second == collider; });
    std::erase_if(_current, [&](const Pair& p) { return p.first == collider || p.second == collider; });
}

std::vector<TriggerTracker::Entry> TriggerTracker::TakeEntries() {
    std::vector<Entry> out = std::move(_entries);
    _entries.clear();
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.pair < b.pair; });
    return out;
}

void TriggerTracker::Deliver(const std::vector<Entry>& entries) {
    if (entries.empty()) return;
    NotifyScratch scratch;
    for (const Entry& e : entries) {
        if (!TakesPart(e.trigger.Get()) || !TakesPart(e.other.Get())) continue;
        Notify(*e.trigger.Get(), e.other, scratch);
        // The trigger's listeners have just run and may have removed either side, so both are
        // checked again.
        if (!TakesPart(e.trigger.Get()) || !TakesPart(e.other.Get())) continue;
        Notify(*e.other.Get(), e.trigger, scratch);
    }
}

}  // namespace engine
