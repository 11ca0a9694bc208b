#pragma once
// Implemented by components that want the events placed in animation clips. An animator hands each event
// to every such component on its own object, by the function name authored in the clip.
#include <string>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& functionName) = 0;
};

}  // namespace engine
