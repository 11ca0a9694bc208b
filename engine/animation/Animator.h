#pragma once
// Plays an AnimatorController on its object: parameters by name (or by the id StringToHash gives, resolved
// once), one state at a time, transitions when their conditions hold, and clip events handed to the
// AnimationEventReceiver components of this object. It advances after every Update of the frame, so a
// parameter set in any Update is seen in the same frame; events at time 0 fire in the frame the state is
// entered.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1;
    // Interface animations play on real time, so a window opened while the game is paused still opens.
    bool unscaledTime = false;

    // Stable for a name across runs and machines (FNV-1a).
    static int StringToHash(std::string_view name);

    // Changing the controller restarts at its default state with default parameter values.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return _controller; }

    // Parameters the controller does not declare, or of another type, are ignored.
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    // True while a trigger waits for a transition to use it.
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool HasParameter(int id) const { return FindParam(id) != nullptr; }

    // Jumps straight to a state, from its start; false for an unknown name.
    bool Play(const std::string& stateName);
    // Empty with no controller.
    const std::string& CurrentStateName() const;
    // Seconds the current state has played (scaled by the speeds).
    float CurrentStateTime() const { return _stateTime; }
    // How many times the current state has been entered since the controller was set.
    int StateEntries() const { return _entries; }

    // One animation step of dt seconds; the engine calls it every frame.
    void Tick(float dt);

protected:
    void LateUpdate() override;

private:
    struct Param {
        int id;
        AnimatorParameterType type;
        bool boolValue;
        int intValue;
    };
    // A transition with its names worked out once per controller: states by the index of the first state
    // of that name (-1: none), conditions by the index of their parameter (-1: none), in the order tried.
    struct ResolvedTransition {
        const AnimatorTransition* transition;
        int from;  // unused for any-state transitions
        int to;
        std::size_t firstCondition;
    };
    Param* FindParam(int id);
    const Param* FindParam(int id) const;
    int ParamIndex(const std::string& name) const;
    void ResolveTransitions();
    static bool ConditionHolds(const AnimatorCondition& c, const Param* p);
    bool TransitionReady(const ResolvedTransition& r) const;
    void TryTransition();
    void Enter(int state);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Deliver(const std::string& functionName);
    void Sample(const AnimationClip& clip, float clipTime);

    AnimatorControllerPtr _controller;
    std::vector<Param> _params;
    std::vector<ResolvedTransition> _transitions;
    std::vector<int> _conditionParams;  // by ResolvedTransition::firstCondition
    int _state = -1;
    int _stateByName = -1;  // the first state of the current state's name, as transitions name it
    float _stateTime = 0;
    bool _justEntered = false;
    int _entries = 0;
    std::vector<Ref<GameObject>> _curveTargets;
    std::vector<Ref<GameObject>> _spriteTargets;
};

}  // namespace engine
