/*
 * Draws a fingertip and a tap ripple over the game. BuildOverlay makes a canvas with a container
 * that holds both pictures, and hands their transforms to the component. From then on Update moves
 * the container to the pointer and starts Ripple on a press, so the two pictures need no
 * positioning of their own.
 */
#include "game/app/FingerForCreos.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameContent.h"
#include "game/scene/UiKit.h"

namespace game {

namespace {
constexpr int kOverlayOrder = 1000;

// A missing sprite becomes a plain 0.4 by 0.4 rectangle. The picture ignores raycasts, since at
// order 1000 it would otherwise take presses meant for the controls beneath.
engine::Image& Picture(engine::GameObject& obj, const GameContent& content, const char* sprite) {
    auto& image = obj.AddComponent<engine::Image>();
    image.sprite = content.SpriteOr(sprite, {0.4f, 0.4f});
    image.raycastTarget = false;
    return image;
}
}  // namespace

FingerForCreos& FingerForCreos::BuildOverlay(engine::Scene& scene, const GameContent& content) {
    engine::GameObject& canvas = UiKit::ScreenCanvas(scene, "FingerForCreos", kOverlayOrder);
    engine::GameObject& container = UiKit::Object(canvas, "Container", {0, 0}, {0, 0}, {0, 0});
    engine::GameObject& touch = UiKit::Object(container, "Touch", {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(touch, content, "touch_ring").color = {1, 0.95f, 0.7f, 0.9f};
    touch.transform().SetLocalScale({0, 0, 0});
    // The fingertip's top at the pointer, the hand below it, so the tap point stays visible.
    engine::GameObject& finger = UiKit::Object(container, "Finger", {0.5f, 0.5f}, {18, 46}, {72, 90});
    Picture(finger, content, "finger").color = {1, 1, 1, 0.92f};
    auto& creos = canvas.AddComponent<FingerForCreos>();
    creos._Container = &container.transform();
    creos._Touch = &touch.transform();
    creos._Finger = &finger.transform();
    return creos;
}

void FingerForCreos::Update() {
    const engine::Pointer& pointer = engine().pointer();
    if (_Container) {
        if (auto* rect = _Container->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(pointer.position());
        else
            _Container->SetLocalPosition({pointer.position().x, pointer.position().y, 0});
    }
    // Runs after the move, so the ripple starts at the press and not at the last frame's position.
    if (pointer.pressedThisFrame()) Ripple();
}

void FingerForCreos::Ripple() {
    // Real time, so taps on a paused game still show.
    if (_Touch) {
        engine::Transform* touch = _Touch;
        engine().tweens().Kill(touch);
        // Restarts from nothing, so a quick second tap shows a full new ripple.
        touch->SetLocalScale({0, 0, 0});
        engine::DOScale(*touch, engine::Vec3{2, 2, 2}, kRippleSeconds)
            .SetUpdate(true)
            .SetLink(touch->gameObject())
            .OnComplete([touch] {
                touch->SetLocalScale({0, 0, 0});
            });
    }
    if (_Finger) {
        // Finishes the running punch first, so the scale is back at rest; a new punch begun in
        // mid-swing would take the swollen size as its base.
        engine().tweens().Kill(_Finger, true);
        engine::DOPunchScale(*_Finger, {0.2f, 0.2f, 0.2f}, kRippleSeconds, 10, 1)
            .SetUpdate(true)
            .SetLink(_Finger->gameObject());
    }
}

}  // namespace game
