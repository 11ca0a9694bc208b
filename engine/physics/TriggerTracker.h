#pragma once
// Remembers which collider pairs overlapped at the end of the last physics step and turns new overlaps
// into trigger entries, delivered after the step in a fixed order.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

class TriggerTracker {
public:
    struct Entry {
        Ref<Collider2D> trigger;  // heard first
        Ref<Collider2D> other;
        std::pair<ObjectId, ObjectId> pair;  // the two creation ids, lower first
    };

    // One overlap seen in this step: at the step's end (`overlapsNow`), or only part-way along a fast
    // trigger's path.
    void Observe(Collider2D& trigger, Collider2D& other, bool overlapsNow);
    // The overlaps seen at this step's end become the ones the next step compares with.
    void EndStep();
    // A collider left the world: its overlaps are over, and it enters afresh when it comes back.
    void Forget(ObjectId collider);
    // The entries begun this step, ordered by their pair of creation ids.
    std::vector<Entry> TakeEntries();

    // Both sides hear the entry, the trigger's side first. A collider that was destroyed, left the world
    // or whose object is marked for destruction takes part in no further entries, even in this batch.
    static void Deliver(const std::vector<Entry>& entries);

private:
    using Pair = std::pair<ObjectId, ObjectId>;
    // Flat lists rather than trees: every step refills them. The previous step's pairs are sorted and
    // unique; this step's are gathered as seen and sorted at its end.
    std::vector<Pair> _previous;
    std::vector<Pair> _current;
    // Every sighting of a pair not overlapping before, in the order seen; the first sighting of each pair
    // becomes its entry (it says which side heard it first).
    struct Sighting {
        Collider2D* trigger;
        Collider2D* other;
        Pair pair;
    };
    std::vector<Sighting> _sightings;
    std::vector<Entry> _entries;
};

}  // namespace engine
