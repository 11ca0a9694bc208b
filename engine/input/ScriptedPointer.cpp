#include "engine/input/ScriptedPointer.h"

namespace engine {

ScriptedPointer& ScriptedPointer::Press(Vec2 p, int afterFrames) {
    _steps.push_back({afterFrames, {Pointer::EventKind::Press, p}});
    return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(Vec2 p, int afterFrames) {
    _steps.push_back({afterFrames, {Pointer::EventKind::Move, p}});
    return *this;
}

ScriptedPointer& ScriptedPointer::Release(Vec2 p, int afterFrames) {
    _steps.push_back({afterFrames, {Pointer::EventKind::Release, p}});
    return *this;
}

ScriptedPointer& ScriptedPointer::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from, 0);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t, 1);
    }
    return Release(to, 1);
}

void ScriptedPointer::Advance() {
    // A wait of n frames counts down in the frames after the previous step; steps with no wait run in
    // the same frame as the one before them.
    while (!_steps.empty()) {
        Step& s = _steps.front();
        if (s.waitFrames > 0) {
            --s.waitFrames;
            return;
        }
        Pointer::Event e = s.event;
        _steps.pop_front();
        switch (e.kind) {
            case Pointer::EventKind::Press: _pointer.QueuePress(e.position); break;
            case Pointer::EventKind::Move: _pointer.QueueMove(e.position); break;
            case Pointer::EventKind::Release: _pointer.QueueRelease(e.position); break;
        }
    }
}

}  // namespace engine
