/*
 * Owns the top-level animations and moves them on each Update, by scaled or unscaled time. The
 * target-wide controls share ForEachRunning, and new animations are appended to the same vector.
 * During a walk, animations are only marked as ended; DropEnded erases them when the outermost
 * walk finishes, so a callback can call back into the manager without shifting the indices in use.
 * Handles hold weak pointers and do not keep an erased animation alive.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {
// A nested tween counts as ended here because its sequence drives it; if it stayed listed, Update
// would move it as well.
bool Ended(const std::shared_ptr<detail::TweenCore>& t) {
    return t->killed() || t->nested();
}
}  // namespace

TweenManager::TweenManager(Random& random) : _random(random) {}

TweenManager::~TweenManager() = default;

template <class Fn>
void TweenManager::ForEachRunning(Fn fn) {
    // A walk started from a callback raises this to 2 and lowers it to 1 again, so its DropEnded
    // returns early and erasing waits for the outer loop.
    ++_walks;
    // By index with a held copy: callbacks may add tweens (which this call leaves alone) or drop handles.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        if (!Ended(tween)) fn(*tween);
    }
    --_walks;
    DropEnded();
}

void TweenManager::DropEnded() {
    if (_walks > 0) return;
    std::erase_if(_tweens, Ended);
}

void TweenManager::Update(float dt, float unscaledDt) {
    ++_walks;
    // Only the tweens that existed when the frame's update began move in it.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        if (Ended(tween)) continue;
        // Advance returns for paused tweens and zero steps before it reaches the liveness check in
        // Goto, so without this a paused tween whose object is gone would stay listed.
        if (!tween->Alive()) {
            tween->MarkKilled();
            continue;
        }
        tween->Advance(tween->unscaled() ? unscaledDt : dt);
    }
    --_walks;
    DropEnded();
}

void TweenManager::Kill(const void* target, bool complete) {
    if (!target) return;
    ForEachRunning([target, complete](detail::TweenCore& t) {
        if (!t.HasTarget(target)) return;
        // Completing comes first because a killed core ignores it; the mark then holds even if the
        // completion callback restarted the tween.
        if (complete) t.Complete();
        t.MarkKilled();
    });
}

void TweenManager::Complete(const void* target) {
    if (!target) return;
    ForEachRunning([target](detail::TweenCore& t) {
        if (t.HasTarget(target)) t.Complete();
    });
}

void TweenManager::Rewind(const void* target) {
    if (!target) return;
    ForEachRunning([target](detail::TweenCore& t) {
        if (!t.HasTarget(target)) return;
        t.SetPlaying(false);
        t.Unstart();
    });
}

void TweenManager::Pause(const void* target) {
    if (!target) return;
    ForEachRunning([target](detail::TweenCore& t) {
        if (t.HasTarget(target)) t.SetPlaying(false);
    });
}

void TweenManager::Play(const void* target) {
    if (!target) return;
    ForEachRunning([target](detail::TweenCore& t) {
        // A completed tween that was kept is left stopped; Restart is what runs it again.
        if (t.HasTarget(target) && !t.IsComplete()) t.SetPlaying(true);
    });
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& t) {
        // A paused tween, or a completed one that was kept, gives false here although ActiveCount
        // still counts it.
        return !Ended(t) && t->Alive() && t->playing() && t->HasTarget(target);
    });
}

// Tweens added by completion callbacks survive, since the walk fixes its count at the start.
void TweenManager::KillAll(bool complete) {
    ForEachRunning([complete](detail::TweenCore& t) {
        if (complete) t.Complete();
        t.MarkKilled();
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !Ended(t) && t->Alive(); }));
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween) return {};
    // The handle is made before the move below empties the pointer.
    Tween handle(tween);
    _tweens.push_back(std::move(tween));
    return handle;
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return Add(std::make_shared<detail::ValueTween<float>>(std::move(get), std::move(set), end, duration));
}

Tween TweenManager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Add(std::make_shared<detail::ValueTween<Vec2>>(std::move(get), std::move(set), end, duration));
}

Tween TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Add(std::make_shared<detail::ValueTween<Vec3>>(std::move(get), std::move(set), end, duration));
}

Tween TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    return Add(std::make_shared<detail::ValueTween<Color>>(std::move(get), std::move(set), end, duration));
}

Sequence TweenManager::CreateSequence() {
    auto sequence = std::make_shared<detail::SequenceCore>();
    Sequence handle(sequence);
    _tweens.push_back(std::move(sequence));
    return handle;
}

}  // namespace engine
