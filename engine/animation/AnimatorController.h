#pragma once
// The authored state machine an Animator runs: its parameters, its states (each playing one clip) and the
// transitions between them. Shared read-only by every animator that uses it.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
};

enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

// If/IfNot test a bool or a trigger; the others compare an integer with the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be empty: the state just waits
    float speed = 1;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state has played that share of its clip.
    bool hasExitTime = false;
    float exitTime = 1;
    // Any-state transitions into the state already playing restart it only when this is set.
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in list order
    std::string defaultState;                     // empty: the first state

    int StateIndex(const std::string& name) const;
    int DefaultStateIndex() const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
