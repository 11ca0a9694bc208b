#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first suspension, then schedules it.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    // Resumes every routine whose wait is over; ends routines whose owner is gone or inactive.
    void Tick();
    std::size_t ActiveCount() const;
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        RoutineHandle id;
        Routine::Handle frame;
        Ref<Component> owner;
        double resumeAt = 0;
        long long resumeFrame = 0;
        bool stopped = false;
    };
    void Schedule(Entry& e);
    bool ReadyToResume(const Entry& e) const;
    void Resume(Entry& e);
    void Sweep();

    const Time& _time;
    std::vector<Entry> _entries;
    RoutineHandle _next = 1;
    int _running = 0;
};

}  // namespace engine
