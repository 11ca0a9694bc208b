/*
 * Looks states up by name and yields their position in the list, or -1; an unknown default name
 * falls back to the first state.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    int index = defaultState.empty() ? 0 : StateIndex(defaultState);
    return index < 0 ? 0 : index;
}

}  // namespace engine
