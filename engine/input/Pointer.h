#pragma once
// The pointer (mouse or first finger) in logical screen pixels. The window and scripted input both queue
// events here; the engine applies them at the start of the next frame, in order.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Pointer {
public:
    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        Vec2 position;
    };

    void QueuePress(Vec2 p) { _queue.push_back({EventKind::Press, p}); }
    void QueueMove(Vec2 p) { _queue.push_back({EventKind::Move, p}); }
    void QueueRelease(Vec2 p) { _queue.push_back({EventKind::Release, p}); }

    Vec2 position() const { return _position; }
    bool isHeld() const { return _held; }
    bool pressedThisFrame() const { return _pressedThisFrame; }
    bool releasedThisFrame() const { return _releasedThisFrame; }

    // Engine side: take this frame's events and update the state as they are applied.
    std::vector<Event> TakeEvents();
    void BeginFrame() { _pressedThisFrame = _releasedThisFrame = false; }
    void Apply(const Event& e);

private:
    std::vector<Event> _queue;
    Vec2 _position{};
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
};

}  // namespace engine
