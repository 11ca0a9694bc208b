/*
 * Runs a shared, read-only state machine on one object, turning the current state's clip into
 * transform values, sprites and event calls. SetController copies the parameters and resolves the
 * transitions before entering the default state; the setters then change only the copied
 * parameters. Each Tick tries the transitions, advances the state time, samples the clip and then
 * fires the events passed, in that order. Enter is the one way into a state, whether from
 * SetController, Play or a transition, and it restarts the clock and looks up the objects that
 * Sample writes to.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const std::string kNoState;

// Reads the whole vector and replaces one axis, so separate X and Y curves on the same object add
// up instead of overwriting each other.
void Apply(Transform& t, AnimatedProperty property, float value) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    switch (property) {
        case AnimatedProperty::LocalPositionX:
            p.x = value;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::LocalPositionY:
            p.y = value;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::LocalRotationZ:
            t.SetLocalRotationZ(value);
            break;
        case AnimatedProperty::LocalScaleX:
            s.x = value;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::LocalScaleY:
            s.y = value;
            t.SetLocalScale(s);
            break;
    }
}
}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned so that non-ASCII names hash alike whether or not plain char is
    // signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Ids may be negative, so a negative id is not a sign of a missing parameter.
    return static_cast<int>(h);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    _params.clear();
    _transitions.clear();
    _conditionParams.clear();
    _state = -1;
    _stateByName = -1;
    _entries = 0;
    if (!_controller) return;
    for (const AnimatorParameter& p : _controller->parameters)
        _params.push_back({StringToHash(p.name), p.type, p.defaultBool, p.defaultInt});
    // Must follow the filling of _params, since conditions are stored as positions in that vector.
    ResolveTransitions();
    Enter(_controller->DefaultStateIndex());
}

int Animator::ParamIndex(const std::string& name) const {
    const Param* p = FindParam(StringToHash(name));
    return p ? static_cast<int>(p - _params.data()) : -1;
}

// The names are looked up once here rather than on every frame: the controller is read-only.
void Animator::ResolveTransitions() {
    // The first pass takes the any-state transitions and the second the rest, which puts the
    // any-state ones ahead while keeping list order within each group.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : _controller->transitions) {
            if (t.from.empty() != (pass == 0)) continue;
            // The size taken before the conditions are added is where this transition's run starts
            // in the flat list: transitions with 2, 0 and 1 conditions start at 0, 2 and 2. The
            // stored pointer stays valid because _controller keeps the transitions alive.
            _transitions.push_back(
                {&t, _controller->StateIndex(t.from), _controller->StateIndex(t.to), _conditionParams.size()});
            for (const AnimatorCondition& c : t.conditions) _conditionParams.push_back(ParamIndex(c.parameter));
        }
}

Animator::Param* Animator::FindParam(int id) {
    for (Param& p : _params)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
    for (const Param& p : _params)
        if (p.id == id) return &p;
    return nullptr;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id); p && p->type == AnimatorParameterType::Bool) p->boolValue = value;
}

bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

// The trigger stays set across frames until a transition uses it or ResetTrigger clears it.
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id); p && p->type == AnimatorParameterType::Trigger) p->boolValue = true;
}

void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id); p && p->type == AnimatorParameterType::Trigger) p->boolValue = false;
}

bool Animator::GetTrigger(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id); p && p->type == AnimatorParameterType::Int) p->intValue = value;
}

int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

// Parameters and waiting triggers are left as they are, so the next Tick may leave this state
// again before it has played at all.
bool Animator::Play(const std::string& stateName) {
    if (!_controller) return false;
    int index = _controller->StateIndex(stateName);
    if (index < 0) return false;
    Enter(index);
    return true;
}

const std::string& Animator::CurrentStateName() const {
    return _controller && _state >= 0 ? _controller->states[static_cast<std::size_t>(_state)].name : kNoState;
}

bool Animator::ConditionHolds(const AnimatorCondition& c, const Param* p) {
    // A condition on an undeclared parameter fails in every mode, IfNot included.
    if (!p) return false;
    bool isInt = p->type == AnimatorParameterType::Int;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return !isInt && p->boolValue;
        case AnimatorConditionMode::IfNot:
            return !isInt && !p->boolValue;
        case AnimatorConditionMode::Equals:
            return isInt && p->intValue == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return isInt && p->intValue != c.threshold;
        case AnimatorConditionMode::Greater:
            return isInt && p->intValue > c.threshold;
        case AnimatorConditionMode::Less:
            return isInt && p->intValue < c.threshold;
    }
    return false;
}

// Names compare equal exactly when the first states of those names are the same one.
bool Animator::TransitionReady(const ResolvedTransition& r) const {
    const AnimatorTransition& t = *r.transition;
    if (t.from.empty()) {
        if (!t.canTransitionToSelf && r.to >= 0 && r.to == _stateByName) return false;
    } else if (r.from < 0 || r.from != _stateByName) {
        return false;
    }
    if (t.hasExitTime) {
        const AnimatorState& state = _controller->states[static_cast<std::size_t>(_state)];
        float length = state.clip ? state.clip->length : 0;
        // State time is not wrapped, so an exit time of 2 on a looping clip means two full laps. A
        // state with no clip or a zero length counts as played once, which meets an exit time of 1
        // at once.
        float normalized = length > 0 ? _stateTime / length : 1;
        // The small margin absorbs rounding from summing frame times, which could otherwise delay
        // the exit by a frame.
        if (normalized + 1e-5f < t.exitTime) return false;
    }
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        int param = _conditionParams[r.firstCondition + i];
        if (!ConditionHolds(t.conditions[i], param >= 0 ? &_params[static_cast<std::size_t>(param)] : nullptr))
            return false;
    }
    return true;
}

// Takes the first ready transition and at most one per Tick, so passing through a middle state
// needs two steps.
void Animator::TryTransition() {
    const AnimatorTransition* chosen = nullptr;
    for (const ResolvedTransition& r : _transitions)
        if (TransitionReady(r)) {
            chosen = r.transition;
            break;
        }
    if (!chosen) return;
    int target = _controller->StateIndex(chosen->to);
    if (target < 0) return;
    // A trigger is used up by the transition it starts.
    for (const AnimatorCondition& c : chosen->conditions)
        if (Param* p = FindParam(StringToHash(c.parameter)); p && p->type == AnimatorParameterType::Trigger)
            p->boolValue = false;
    Enter(target);
}

void Animator::Enter(int state) {
    _state = state;
    _stateByName = state >= 0 ? _controller->StateIndex(_controller->states[static_cast<std::size_t>(state)].name) : -1;
    _stateTime = 0;
    _justEntered = true;
    ++_entries;
    _curveTargets.clear();
    _spriteTargets.clear();
    if (state < 0) return;
    const AnimatorState& s = _controller->states[static_cast<std::size_t>(state)];
    if (!s.clip) return;
    // One entry is kept per curve, even when its path finds nothing, because Sample pairs targets
    // and curves by index. Objects added under the animator later are picked up at the next entry.
    for (const AnimationCurve& c : s.clip->curves)
        _curveTargets.emplace_back(AnimationClip::Resolve(gameObject(), c.path));
    for (const SpriteTrack& t : s.clip->spriteTracks)
        _spriteTargets.emplace_back(AnimationClip::Resolve(gameObject(), t.path));
}

void Animator::Tick(float dt) {
    if (!_controller || _state < 0) return;
    TryTransition();
    const AnimatorState& state = _controller->states[static_cast<std::size_t>(_state)];
    AnimationClipPtr clip = state.clip;  // kept alive through the events' calls
    // Events fire when later than this time, so a fresh state starts below zero to include those
    // at time 0.
    float from = _justEntered ? -1.0f : _stateTime;
    _justEntered = false;
    _stateTime += dt * speed * state.speed;
    if (!clip) return;
    Sample(*clip, clip->ClipTime(_stateTime));
    // Comes last because a handler may destroy this animator, and no member is read afterwards.
    // Handlers also see the pose already applied.
    FireEvents(*clip, from, _stateTime);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty()) return;
    // Taken at the first event that fires, not every frame: most frames fire none.
    Ref<Animator> self;
    bool taken = false;
    auto deliverAndLive = [&](const AnimationEvent& e) {
        if (!taken) {
            self = Ref<Animator>(this);
            taken = true;
        }
        Deliver(e.functionName);
        return self && !IsDestroying() && isActiveAndEnabled();
    };
    // Each step covers the times after from up to and including to, so consecutive steps neither
    // repeat nor miss an event. Zero-length clips come here too, avoiding the division below.
    if (!clip.loop || clip.length <= 0) {
        for (const AnimationEvent& e : clip.events)
            if (e.time > from && e.time <= to && !deliverAndLive(e)) return;
        return;
    }
    // A looping clip fires its events again on every lap the step covers.
    long lapFrom = static_cast<long>(std::floor(std::max(from, 0.0f) / clip.length));
    // With length 1 and an event at 0.25, a step from 0.9 to 2.3 covers laps 0 to 2 and fires at
    // 1.25 and 2.25.
    long lapTo = static_cast<long>(std::floor(to / clip.length));
    for (long lap = lapFrom; lap <= lapTo; ++lap)
        for (const AnimationEvent& e : clip.events) {
            float at = e.time + static_cast<float>(lap) * clip.length;
            if (at > from && at <= to && !deliverAndLive(e)) return;
        }
}

void Animator::Deliver(const std::string& functionName) {
    // Receivers are gathered first because a handler may add or remove components while the list
    // is being walked; each is checked again just before its call.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& ref : receivers)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled() && !c->IsDestroying())
            dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(functionName);
}

void Animator::Sample(const AnimationClip& clip, float clipTime) {
    for (std::size_t i = 0; i < clip.curves.size() && i < _curveTargets.size(); ++i)
        if (GameObject* target = _curveTargets[i].Get())
            Apply(target->transform(), clip.curves[i].property, clip.curves[i].Evaluate(clipTime));
    for (std::size_t i = 0; i < clip.spriteTracks.size() && i < _spriteTargets.size(); ++i) {
        GameObject* target = _spriteTargets[i].Get();
        if (!target) continue;
        if (auto* sr = target->GetComponent<SpriteRenderer>()) {
            // Without a sprite for this time, the renderer keeps the one it has.
            if (SpritePtr sprite = clip.spriteTracks[i].Evaluate(clipTime)) sr->sprite = sprite;
        }
    }
}

void Animator::LateUpdate() { Tick(unscaledTime ? time().unscaledDeltaTime : time().deltaTime); }

}  // namespace engine
