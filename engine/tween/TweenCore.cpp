/*
 * Keeps the clock of one animation and turns a time into a cycle and a progress for the subclass
 * to show. Advance and Complete both go through Goto, which checks liveness, captures the start
 * values on the first run, applies the state and fires the callbacks; Settle then stops or kills
 * the animation. Since callbacks may re-enter, Goto takes a stamp and gives up once a later Goto
 * or Unstart has changed it.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine::detail {

namespace {
// Frame times are floats summed into a double: forgive their rounding when deciding a tween has ended or
// a cycle has turned over.
constexpr double kEndTolerance = 1e-6;
}  // namespace

TweenCore::TweenCore(float duration, Ease ease) : _ease(ease), _duration(duration > 0 ? duration : 0) {}

void TweenCore::SetLoops(int count, LoopType type) {
    _loops = count == 0 ? 1 : (count < 0 ? -1 : count);
    _loopType = type;
}

void TweenCore::SetLink(GameObject& owner) {
    _link = Ref<GameObject>(&owner);
    _linked = true;
}

void TweenCore::Guard(const Object& owner) {
    _life = owner.LifeToken();
    _guarded = true;
}

bool TweenCore::Alive() const {
    if (_guarded && _life.expired()) return false;
    if (_linked) {
        GameObject* owner = _link.Get();
        if (!owner || owner->IsDestroyed()) return false;
    }
    return true;
}

double TweenCore::Span() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    return _delay + _duration * _loops;
}

bool TweenCore::Finished() const {
    return !endless() && _elapsed >= Span() - kEndTolerance;
}

void TweenCore::Adopt() {
    _nested = true;
    // A member must end for its sequence to end.
    if (endless()) _loops = 1;
}

std::pair<std::int64_t, float> TweenCore::Locate(double local) const {
    std::int64_t last = endless() ? 0 : _loops - 1;
    if (_duration <= 0) return {last, 1.0f};
    if (!endless() && local >= _duration * _loops - kEndTolerance) return {last, 1.0f};
    // The tolerance keeps a sum just short of a boundary from showing the old cycle. With cycles
    // of 0.5 and three loops, local 1.2 gives cycle 2 at t 0.4, while 1.5 was caught above as
    // cycle 2 at t 1.
    auto cycle = static_cast<std::int64_t>(std::floor((local + kEndTolerance) / _duration));
    cycle = std::clamp<std::int64_t>(cycle, 0, endless() ? std::numeric_limits<std::int64_t>::max() : last);
    double t = (local - static_cast<double>(cycle) * _duration) / _duration;
    return {cycle, static_cast<float>(std::clamp(t, 0.0, 1.0))};
}

void TweenCore::Invoke(std::function<void()>& slot) {
    if (!slot) return;
    // Moved out so that a callback assigning this same slot does not destroy the function being
    // run; it goes back unless a new one was set.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

void TweenCore::Goto(double to, bool fire) {
    if (_killed) return;
    if (!Alive()) {
        _killed = true;
        return;
    }
    const std::uint64_t myStamp = ++_stamp;
    const bool wasAtEnd = _atEnd;
    _elapsed = std::max(0.0, to);
    if (to < _delay) {
        if (_started) ResetToStart();
        _atEnd = false;
        return;
    }
    if (!_started) {
        _started = true;
        Capture();
        if (Interrupted(myStamp)) return;
    }
    auto [cycle, t] = Locate(to - _delay);
    _atEnd = Finished();
    ApplyCycle(cycle, t, fire);
    if (Interrupted(myStamp) || !fire) return;
    Invoke(_onUpdate);
    if (Interrupted(myStamp)) return;
    // Only arriving at the end fires completion; going to the end again while already there does
    // not.
    if (_atEnd && !wasAtEnd) {
        ++_completions;
        Invoke(_onComplete);
    }
}

void TweenCore::Settle(std::uint64_t completionsBefore) {
    if (_killed || _nested) return;
    if (IsComplete()) {
        _playing = false;
        if (_autoKill) _killed = true;
        return;
    }
    // The completion callback rewound the tween (which pauses it): it has played out all the same.
    if (_completions != completionsBefore && !_playing && _autoKill) _killed = true;
}

void TweenCore::Advance(double dt) {
    if (_killed || !_playing || dt <= 0) return;
    double to = _elapsed + dt;
    if (!endless()) to = std::min(to, Span());
    const std::uint64_t completionsBefore = _completions;
    Goto(to, true);
    Settle(completionsBefore);
}

void TweenCore::Complete() {
    if (_killed) return;
    if (endless()) {
        // An endless run is cut to the cycle in progress: 2.3 seconds into cycles of 1 second
        // gives three loops, which makes Span finite.
        double local = std::max(0.0, _elapsed - _delay);
        auto cycle = _duration > 0 ? static_cast<std::int64_t>(std::floor(local / _duration)) : 0;
        _loops = static_cast<int>(std::min<std::int64_t>(cycle + 1, std::numeric_limits<int>::max()));
    }
    const std::uint64_t completionsBefore = _completions;
    Goto(Span(), true);
    Settle(completionsBefore);
}

void TweenCore::Unstart() {
    ++_stamp;
    _elapsed = 0;
    _atEnd = false;
    // _started stays set, so the next run skips Capture and reuses the start values.
    if (_killed || !_started) return;
    if (!Alive()) {
        _killed = true;
        return;
    }
    ResetToStart();
}

}  // namespace engine::detail
