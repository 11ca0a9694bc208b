#pragma once
// The few keys a phone game listens to. The window and tests queue presses; the engine applies them at the
// start of the next frame, like the pointer's events.
#include <vector>

namespace engine {

class Keyboard {
public:
    // Back: Escape on a desktop, the back key on a phone.
    enum class Key { Back };

    void QueuePress(Key key) { _queue.push_back(key); }
    bool WasPressedThisFrame(Key key) const;

    // Engine side: this frame's presses replace the last frame's.
    void BeginFrame();

private:
    std::vector<Key> _queue;
    std::vector<Key> _pressedThisFrame;
};

}  // namespace engine
