#pragma once
// Drives an engine's pointer from a script: each frame, before the engine reads the pointer, the script
// advances one step.
#include "engine/loop/Engine.h"
#include "engine/input/ScriptedPointer.h"

namespace testing_support {

class ScriptedInput {
  public:
    explicit ScriptedInput(engine::Engine& e) : _engine(e), _script(e.pointer()) {
        e.SetBeforeInputHook([this] { _script.Advance(); });
    }
    ~ScriptedInput() { _engine.SetBeforeInputHook({}); }
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    engine::ScriptedPointer& script() { return _script; }
    // Presses in the next frame and releases in the one after, then runs both frames.
    void Tap(engine::Vec2 press, engine::Vec2 release) {
        _script.Press(press).Release(release, 1);
        _engine.RunFrames(2);
    }
    void Tap(engine::Vec2 at) { Tap(at, at); }

  private:
    engine::Engine& _engine;
    engine::ScriptedPointer _script;
};

}  // namespace testing_support
