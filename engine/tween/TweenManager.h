#pragma once
// Runs every tween and sequence of the application. The engine advances it once a frame, after the
// routines and before LateUpdate; tweens made during that walk (by callbacks) first move the next frame.
// Callbacks may create, kill or complete any tween, themselves included.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Random;

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    explicit TweenManager(Random& random);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances scaled tweens by dt and unscaled ones by unscaledDt.
    void Update(float dt, float unscaledDt);

    // These act on every tween and sequence with the target, and on sequences holding a tween with it.
    // Ends them; with complete, they jump to their end values first (firing their completion callbacks).
    void Kill(const void* target, bool complete = false);
    void Complete(const void* target);
    // Back to their start values, before their delays, paused.
    void Rewind(const void* target);
    void Pause(const void* target);
    void Play(const void* target);
    bool IsTweening(const void* target) const;

    void KillAll(bool complete = false);
    // Tweens and sequences still running or waiting (members of sequences count with their sequence).
    int ActiveCount() const;

    // A tween of any value reached through a getter and a setter; it reads the start value when it
    // starts (after its delay). Link it (SetLink) to the object the functions touch.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    Sequence CreateSequence();

    // Starts running a tween made by the tween layer (the shortcuts in Tweens.h).
    Tween Add(std::shared_ptr<detail::TweenCore> tween);
    // The run's generator, for tweens with random motion (shakes).
    Random& random() { return _random; }

private:
    // Calls fn on every top-level animation running when the call began.
    template <class Fn>
    void ForEachRunning(Fn fn);
    void DropEnded();

    Random& _random;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    int _walks = 0;
};

}  // namespace engine
