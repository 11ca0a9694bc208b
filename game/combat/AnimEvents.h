#pragma once
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// On the unit's figure: the attack clip calls Attack at the moment of the blow.
class AnimEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr const char* kAttackFunction = "Attack";

    engine::Event<> AttackEvent;

    void Attack() { AttackEvent.Invoke(); }
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace game
