/*
 * Builds tweens that move, turn, scale, recolour, jump, punch or shake a scene object, and starts
 * them on the tween manager of the engine that object belongs to. Each public function pairs a
 * getter and a setter for one property, wraps them in a tween core, and passes it to one of the
 * two Run overloads, which set target, guard and link before registering it. The getters and
 * setters hold plain references to the transform or component, so the guard is what keeps them
 * from being called after its memory is gone. The returned handle can still change settings such
 * as ease, delay and loops.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RunningEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using Vec3Get = std::function<Vec3()>;
using Vec3Set = std::function<void(Vec3)>;

TweenManager& ManagerOf(Transform& transform) {
    return transform.gameObject().scene().engine().tweens();
}

// The Transform lives inside its object: guarding the object guards the transform's memory.
Tween Run(Transform& transform, std::shared_ptr<detail::TweenCore> tween) {
    // The target is the transform's own address, so target-wide calls such as TweenManager::Kill
    // need &transform, not the game object. These settings come before Add because the pointer is
    // moved away there.
    tween->SetTarget(&transform);
    tween->Guard(transform.gameObject());
    tween->SetLink(transform.gameObject());
    return ManagerOf(transform).Add(std::move(tween));
}

// Colour and fade tweens come through here. The guard is on the component itself, since that is
// the memory they write, while the link ends them with the whole object. Their target is the
// component, so killing by the transform leaves them running.
Tween Run(Component& component, std::shared_ptr<detail::TweenCore> tween) {
    tween->SetTarget(&component);
    tween->Guard(component);
    tween->SetLink(component.gameObject());
    return component.engine().tweens().Add(std::move(tween));
}

// T is spelled out at each call, because the compiler cannot deduce it from a lambda passed as a
// std::function.
template <detail::TweenValue T>
Tween RunValue(Transform& transform, std::function<T()> get, std::function<void(T)> set, T to,
               float duration) {
    return Run(transform,
               std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to, duration));
}

float ParentRotationZ(const Transform& transform) {
    return transform.parent() ? transform.parent()->rotationZ() : 0;
}

// Only z is combined with the parent; x and y stay local angles.
Vec3 WorldEuler(const Transform& transform) {
    Vec3 euler = transform.localEulerAngles();
    euler.z += ParentRotationZ(transform);
    return euler;
}

// The inverse of WorldEuler: with the parent at 30 degrees, a requested z of 90 is stored as a
// local 60. The parent's angle is read on every call, so a parent that turns during the tween is
// compensated for at each step.
void SetWorldEuler(Transform& transform, Vec3 euler) {
    euler.z -= ParentRotationZ(transform);
    transform.SetLocalEulerAngles(euler);
}

Tween RunRotation(Transform& transform, Vec3Get get, Vec3Set set, Vec3 to, float duration, RotateMode mode) {
    // From 10 to 350, Fast turns -20 while the literal difference below turns +340. FullTurn has
    // the same value as FastBeyond360, so it takes the literal path too.
    if (mode == RotateMode::Fast)
        return Run(transform, std::make_shared<detail::ShortestAngleTween<Vec3>>(
                                  std::move(get), std::move(set), to, duration));
    return RunValue<Vec3>(transform, std::move(get), std::move(set), to, duration);
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vec3 Rounded(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

Vec3Get LocalPosition(Transform& t) {
    return [&t] { return t.localPosition(); };
}
Vec3Set SetLocalPosition(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalPosition(v); };
}
Vec3Get LocalScale(Transform& t) {
    return [&t] { return t.localScale(); };
}
Vec3Set SetLocalScale(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalScale(v); };
}
Vec3Get LocalEuler(Transform& t) {
    return [&t] { return t.localEulerAngles(); };
}
Vec3Set SetLocalEuler(Transform& t) {
    return [&t](Vec3 v) { t.SetLocalEulerAngles(v); };
}

// There is no end value: the wave returns to the value read when the punch starts. One that starts
// while another is mid-swing on the same property therefore settles on the displaced value.
Tween RunPunch(Transform& t, Vec3Get get, Vec3Set set, Vec3 punch, float duration, int vibrato,
               float elasticity) {
    return Run(t, std::make_shared<detail::PunchTween>(std::move(get), std::move(set), punch, duration,
                                                       vibrato, elasticity));
}

Tween RunShake(Transform& t, Vec3Get get, Vec3Set set, float duration, Vec3 strength, int vibrato,
               float randomness, bool fadeOut) {
    // The offsets are drawn while the tween is constructed, so each shake advances the run's
    // generator at the call, even if a delay is set afterwards. Reordering shake calls changes
    // what a seed replays.
    return Run(t, std::make_shared<detail::ShakeTween>(std::move(get), std::move(set), duration, strength,
                                                       vibrato, randomness, fadeOut, ManagerOf(t).random()));
}

Vec3 Uniform(float s) {
    return {s, s, s};
}

// C must be a Component with an accessible color member. The whole colour is written, alpha
// included, so a fade running on the same component competes with it for alpha.
template <class C>
Tween RunColor(C& c, Color to, float duration) {
    return Run(c, std::make_shared<detail::ValueTween<Color>>([&c] { return c.color; },
                                                              [&c](Color v) { c.color = v; }, to, duration));
}

template <class C>
Tween RunFade(C& c, float alpha, float duration) {
    // Only alpha is read and written, leaving red, green and blue to whatever else changes them.
    return Run(c, std::make_shared<detail::ValueTween<float>>(
                      [&c] { return c.color.a; }, [&c](float a) { c.color.a = a; }, alpha, duration));
}

}  // namespace

Tween DOMove(Transform& t, Vec3 to, float duration) {
    return RunValue<Vec3>(
        t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, duration);
}

Tween DOMoveX(Transform& t, float to, float duration) {
    return RunValue<float>(
        t, [&t] { return t.position().x; },
        [&t](float x) {
            // The position is read again at each step so that only x is replaced. This lets
            // DOMoveX and DOMoveY run together on one transform without undoing each other.
            Vec3 p = t.position();
            t.SetPosition({x, p.y, p.z});
        },
        to, duration);
}

Tween DOMoveY(Transform& t, float to, float duration) {
    return RunValue<float>(
        t, [&t] { return t.position().y; },
        [&t](float y) {
            Vec3 p = t.position();
            t.SetPosition({p.x, y, p.z});
        },
        to, duration);
}

Tween DOLocalMove(Transform& t, Vec3 to, float duration) {
    return RunValue<Vec3>(t, LocalPosition(t), SetLocalPosition(t), to, duration);
}

Tween DOLocalMoveX(Transform& t, float to, float duration) {
    return RunValue<float>(
        t, [&t] { return t.localPosition().x; },
        [&t](float x) {
            Vec3 p = t.localPosition();
            t.SetLocalPosition({x, p.y, p.z});
        },
        to, duration);
}

Tween DOLocalMoveY(Transform& t, float to, float duration) {
    return RunValue<float>(
        t, [&t] { return t.localPosition().y; },
        [&t](float y) {
            Vec3 p = t.localPosition();
            t.SetLocalPosition({p.x, y, p.z});
        },
        to, duration);
}

Tween DORotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    // The end angle is a world angle about z only, as WorldEuler defines it.
    return RunRotation(
        t, [&t] { return WorldEuler(t); }, [&t](Vec3 v) { SetWorldEuler(t, v); }, euler, duration, mode);
}

Tween DOLocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    return RunRotation(t, LocalEuler(t), SetLocalEuler(t), euler, duration, mode);
}

Tween DOScale(Transform& t, Vec3 to, float duration) {
    return RunValue<Vec3>(t, LocalScale(t), SetLocalScale(t), to, duration);
}

Tween DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Uniform(to), duration);
}

Tween DOColor(SpriteRenderer& renderer, Color to, float duration) {
    return RunColor(renderer, to, duration);
}
Tween DOColor(Graphic& graphic, Color to, float duration) {
    return RunColor(graphic, to, duration);
}
Tween DOColor(WorldText& text, Color to, float duration) {
    return RunColor(text, to, duration);
}
Tween DOFade(SpriteRenderer& renderer, float alpha, float duration) {
    return RunFade(renderer, alpha, duration);
}
Tween DOFade(Graphic& graphic, float alpha, float duration) {
    return RunFade(graphic, alpha, duration);
}
Tween DOFade(WorldText& text, float alpha, float duration) {
    return RunFade(text, alpha, duration);
}

Tween DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    // With power 2 and 2 jumps, an eased progress of 0.25 is the middle of the first hop, lifting
    // y by 2 above the straight line. Fewer than one jump counts as one.
    return Run(t, std::make_shared<detail::JumpTween>([&t] { return t.position(); },
                                                      [&t](Vec3 v) { t.SetPosition(v); }, to, jumpPower,
                                                      numJumps, duration));
}

Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return RunPunch(t, LocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return RunPunch(t, LocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return RunPunch(t, LocalEuler(t), SetLocalEuler(t), punch, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    // The single strength applies to all three axes, z included.
    return DOShakePosition(t, duration, Uniform(strength), vibrato, randomness, snapping, fadeOut);
}

Tween DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    Vec3Set set = SetLocalPosition(t);
    // The resulting position is rounded, not the offset, and the final value passes through here
    // as well: a shake that starts at x 1.4 settles on 1.
    if (snapping) set = [&t](Vec3 v) { t.SetLocalPosition(Rounded(v)); };
    return RunShake(t, LocalPosition(t), std::move(set), duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return DOShakeScale(t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return RunShake(t, LocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(t, duration, Uniform(strength), vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    // Strength is in degrees here, added to the local angles.
    return RunShake(t, LocalEuler(t), SetLocalEuler(t), duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace engine
