#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are summed in double; a wait counts as over when within this margin, so a 4 s wait at a
// fixed 1/60 s frame ends after exactly 240 frames instead of drifting to 241.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() { std::terminate(); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e.frame) e.frame.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return 0;
    _entries.push_back({_next++, frame, Ref<Component>(&owner)});
    // The vector may grow while the routine runs, so resume through the id.
    RoutineHandle id = _entries.back().id;
    Resume(_entries.back());
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
    if (it != _entries.end() && !it->frame.done()) Schedule(*it);
    if (_running == 0) Sweep();
    return id;
}

void RoutineScheduler::Schedule(Entry& e) {
    const RoutineWait& w = e.frame.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds: e.resumeAt = _time.time + w.seconds; break;
        case RoutineWait::Kind::UnscaledSeconds: e.resumeAt = _time.unscaledTime + w.seconds; break;
        default: e.resumeAt = 0; break;
    }
    e.resumeFrame = _time.frameCount + 1;
}

bool RoutineScheduler::ReadyToResume(const Entry& e) const {
    const RoutineWait& w = e.frame.promise().wait;
    if (_time.frameCount < e.resumeFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds: return _time.time + kWaitTolerance >= e.resumeAt;
        case RoutineWait::Kind::UnscaledSeconds: return _time.unscaledTime + kWaitTolerance >= e.resumeAt;
        case RoutineWait::Kind::Until: return !w.until || w.until();
        default: return true;
    }
}

void RoutineScheduler::Resume(Entry& e) {
    Routine::Handle frame = e.frame;
    ++_running;
    frame.resume();
    --_running;
}

void RoutineScheduler::Tick() {
    // Routines started during the tick join from the next frame on.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped || _entries[i].frame.done()) continue;
        Component* owner = _entries[i].owner.Get();
        if (!owner || owner->IsDestroying() || !owner->gameObject().activeInHierarchy()) {
            _entries[i].stopped = true;
            continue;
        }
        if (!ReadyToResume(_entries[i])) continue;
        RoutineHandle id = _entries[i].id;
        Resume(_entries[i]);
        // Starting routines inside a resumed one may have reallocated the vector; find ours again.
        if (i >= _entries.size() || _entries[i].id != id) continue;
        if (!_entries[i].frame.done()) Schedule(_entries[i]);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    auto dead = [](const Entry& e) { return e.stopped || e.frame.done(); };
    for (auto& e : _entries)
        if (dead(e)) {
            e.frame.destroy();
            e.frame = {};
        }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.frame; }),
                   _entries.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e.id == handle) e.stopped = true;
    // A routine may stop itself; its frame is destroyed only when nothing is running.
    if (_running == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& e : _entries)
        if (e.owner.Get() == &owner) e.stopped = true;
    if (_running == 0) Sweep();
}

std::size_t RoutineScheduler::ActiveCount() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](const Entry& e) { return !e.stopped && !e.frame.done(); });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle && !e.stopped && !e.frame.done(); });
}

}  // namespace engine
