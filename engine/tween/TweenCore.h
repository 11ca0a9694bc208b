#pragma once
// What every tween and sequence shares: settings, the clock (delay, cycles, completion), liveness and
// callbacks. The manager advances free-standing tweens; a sequence moves its members to times on its own
// timeline. Game code reaches these through the Tween and Sequence handles only.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValues.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

class TweenCore {
public:
    TweenCore(float duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0; }
    // -1 (or any negative count) loops forever; 0 counts as 1.
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    bool unscaled() const { return _unscaled; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    // Ends the tween once the object is destroyed (marked or deleted).
    void SetLink(GameObject& owner);
    // The object whose memory the tween writes: once it is deleted the tween ends silently. Kept apart
    // from the link so game code relinking a tween cannot lift this guard.
    void Guard(const Object& owner);
    void SetTarget(const void* target) { _target = target; }
    const void* target() const { return _target; }
    void SetOnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    // False when the value's type is not the one this tween animates.
    virtual bool SetFrom(const TweenFrom&) { return false; }
    // The end value counts from the start value instead of being where the value ends.
    virtual void SetRelative(bool) {}

    // State.
    bool killed() const { return _killed; }
    void MarkKilled() { _killed = true; }
    bool playing() const { return _playing; }
    void SetPlaying(bool playing) { _playing = playing; }
    bool started() const { return _started; }
    bool endless() const { return _loops < 0; }
    int loops() const { return _loops; }
    bool IsComplete() const { return _started && _atEnd; }
    bool nested() const { return _nested; }
    // Seconds since the start, delay included.
    double elapsed() const { return _elapsed; }
    float delay() const { return _delay; }
    // One cycle.
    double duration() const { return _duration; }
    // Delay plus every cycle: the time the tween takes on a sequence's timeline. Infinite when endless.
    double Span() const;
    virtual bool HasTarget(const void* target) const { return target && target == _target; }
    bool Alive() const;

    // Driving.
    // A free-standing tween: moves on by dt, then finishes (and auto-kills) when it reaches its end.
    void Advance(double dt);
    // Shows the state at `to` seconds since the start (delay included). Callbacks fire only when `fire`.
    void Goto(double to, bool fire);
    // Jumps to the end firing the callbacks; an endless tween ends with the cycle it is in.
    void Complete();
    // Back before the delay with the start values shown, without callbacks.
    void Unstart();
    // Becomes a member of a sequence: the sequence drives it from now on.
    void Adopt();

protected:
    // Reads the start values: the first time the tween runs after its delay.
    virtual void Capture() = 0;
    // Shows cycle `cycle` at progress t in [0, 1] (before easing and yoyo).
    virtual void ApplyCycle(std::int64_t cycle, float t, bool fire) = 0;
    // Shows the start values again (the tween has captured them).
    virtual void ResetToStart() = 0;

    // Stamps tell a caller whether a callback it ran moved, rewound or killed this tween meanwhile.
    std::uint64_t stamp() const { return _stamp; }
    bool Interrupted(std::uint64_t stamp) const { return _killed || _stamp != stamp; }
    // Runs a callback that may replace itself, kill this tween or create others.
    static void Invoke(std::function<void()>& slot);

    Ease _ease;
    float _delay = 0;
    double _duration;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;

private:
    std::pair<std::int64_t, float> Locate(double local) const;
    bool Finished() const;
    // After reaching the end: stops, and dies unless kept or replayed by its completion callback.
    void Settle(std::uint64_t completionsBefore);

    bool _unscaled = false;
    bool _autoKill = true;
    const void* _target = nullptr;
    std::weak_ptr<void> _life;
    bool _guarded = false;
    Ref<GameObject> _link;
    bool _linked = false;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;

    double _elapsed = 0;
    bool _started = false;
    bool _atEnd = false;
    bool _playing = true;
    bool _killed = false;
    bool _nested = false;
    std::uint64_t _stamp = 0;
    std::uint64_t _completions = 0;
};

}  // namespace engine::detail
