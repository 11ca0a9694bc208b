#pragma once
// The settings and controls tweens and sequences share, on a cheap handle to the running animation. A
// default handle, or one whose animation has ended, does nothing and reads as inactive. Each setter
// returns the handle so settings chain: DOMove(t, to, 0.2f).SetEase(Ease::Linear).OnComplete(...).
//
// A tween placed in a sequence is driven by it: its timing (delay, loops) and its controls (kill,
// complete, pause...) are then fixed, and the sequence is controlled instead.
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;

namespace detail {
class TweenCore;
}

template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // count -1 loops forever (until killed or completed).
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: advances on unscaled time, so it plays while the time scale is 0.
    Self& SetUpdate(bool unscaledTime);
    // Ends silently once the object is destroyed.
    Self& SetLink(GameObject& owner);
    // What TweenManager::Kill and the other target-wide controls find it by.
    Self& SetTarget(const void* target);
    // true (the default): the animation is dropped once it completes; false keeps it for Restart/Rewind.
    Self& SetAutoKill(bool autoKill);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);

    // With complete, jumps to the end first (firing the completion callback).
    void Kill(bool complete = false);
    void Complete();
    // Back to the start values, before the delay, paused.
    void Rewind();
    // Back to the start values, before the delay, playing.
    void Restart();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended, every cycle included.
    float Elapsed() const;
    // Seconds of one cycle.
    float Duration() const;

    // The animation behind the handle (empty once it has ended), for the tween layer itself.
    std::shared_ptr<detail::TweenCore> Core() const { return _core.lock(); }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // The animation when it may still be changed or controlled from outside.
    std::shared_ptr<detail::TweenCore> Free() const;
    Self& self() { return static_cast<Self&>(*this); }

private:
    std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace engine
