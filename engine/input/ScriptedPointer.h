#pragma once
// Pointer input planned frame by frame, for headless runs, the autoplay bot and tests. Each step waits a
// number of frames and then queues one event.
#include <deque>

#include "engine/input/Pointer.h"

namespace engine {

class ScriptedPointer {
public:
    explicit ScriptedPointer(Pointer& pointer) : _pointer(pointer) {}

    ScriptedPointer& Press(Vec2 p, int afterFrames = 0);
    ScriptedPointer& MoveTo(Vec2 p, int afterFrames = 1);
    ScriptedPointer& Release(Vec2 p, int afterFrames = 1);
    // Press, travel in a straight line over the given frames, and release at the end point.
    ScriptedPointer& Drag(Vec2 from, Vec2 to, int frames = 12);
    ScriptedPointer& Tap(Vec2 p) { return Press(p).Release(p, 1); }

    // Called once per frame before the engine reads the pointer.
    void Advance();
    bool Idle() const { return _steps.empty(); }

private:
    struct Step {
        int waitFrames;
        Pointer::Event event;
    };
    Pointer& _pointer;
    std::deque<Step> _steps;
};

}  // namespace engine
