/*
 * Carries the shared handle calls to the animation behind them. Settings that may still change
 * inside a sequence go through Core(), while timing and playback controls go through Free(), which
 * yields nothing for a nested or killed animation. The handle holds only a weak_ptr, so once the
 * animation is released the calls fall through and the getters report false or zero.
 */
#include "engine/tween/TweenControls.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class Self>
std::shared_ptr<detail::TweenCore> TweenControls<Self>::Free() const {
    auto core = _core.lock();
    return core && !core->nested() && !core->killed() ? core : nullptr;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (auto core = Core()) core->SetEase(ease);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto core = Free()) core->SetDelay(seconds);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (auto core = Free()) core->SetLoops(count, type);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaledTime) {
    if (auto core = Core()) core->SetUnscaled(unscaledTime);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLink(GameObject& owner) {
    if (auto core = Core()) core->SetLink(owner);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const void* target) {
    if (auto core = Core()) core->SetTarget(target);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (auto core = Core()) core->SetAutoKill(autoKill);
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (auto core = Core()) core->SetOnUpdate(std::move(callback));
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (auto core = Core()) core->SetOnComplete(std::move(callback));
    return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    // This copy keeps the core alive through Complete, whose callback may make the manager drop
    // its own reference.
    auto core = Free();
    if (!core) return;
    // Completing comes first because a killed core ignores it. Marking afterwards also ends an
    // animation that is kept after completion or that its callback restarted.
    if (complete) core->Complete();
    core->MarkKilled();
}

template <class Self>
void TweenControls<Self>::Complete() {
    if (auto core = Free()) core->Complete();
}

template <class Self>
void TweenControls<Self>::Rewind() {
    if (auto core = Free()) {
        core->SetPlaying(false);
        // The captured start values are kept, so a later Play reuses them instead of reading new
        // ones.
        core->Unstart();
    }
}

// A completed animation can be restarted if auto-kill is off, or from its own completion callback,
// which runs before the auto-kill.
template <class Self>
void TweenControls<Self>::Restart() {
    if (auto core = Free()) {
        core->SetPlaying(true);
        core->Unstart();
    }
}

template <class Self>
void TweenControls<Self>::Pause() {
    if (auto core = Free()) core->SetPlaying(false);
}

template <class Self>
void TweenControls<Self>::Play() {
    if (auto core = Free(); core && !core->IsComplete()) core->SetPlaying(true);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    auto core = Core();
    return core && !core->killed() && core->Alive();
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    auto core = Core();
    return IsActive() && core->playing() && !core->IsComplete();
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    auto core = Core();
    return core && core->IsComplete();
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    auto core = Core();
    // With a delay of 0.5, an elapsed time of 0.3 reads as 0 and one of 2 reads as 1.5.
    return core ? static_cast<float>(std::max(0.0, core->elapsed() - core->delay())) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Duration() const {
    auto core = Core();
    return core ? static_cast<float>(core->duration()) : 0.0f;
}

// The templates are defined in this source file, so another handle type needs its own line here to
// link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine
