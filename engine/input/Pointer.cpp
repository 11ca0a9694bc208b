/*
 * TakeEvents empties the queue by swapping, and Apply then folds each event into the pointer's
 * state.
 */
#include "engine/input/Pointer.h"

namespace engine {

std::vector<Pointer::Event> Pointer::TakeEvents() {
    std::vector<Event> events;
    events.swap(_queue);
    return events;
}

void Pointer::Apply(const Event& e) {
    _position = e.position;
    switch (e.kind) {
        // A press and release in one frame set both flags.
        case EventKind::Press:
            _held = true;
            _pressedThisFrame = true;
            break;
        case EventKind::Release:
            _held = false;
            _releasedThisFrame = true;
            break;
        case EventKind::Move: break;
    }
}

}  // namespace engine
