/*
 * Works out where a control lies on its canvas from its own anchor, pivot and size and its
 * parent's rectangle, which it asks for recursively. Nothing is cached, so a moved ancestor shows
 * in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/RunningEngine.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, local.z});
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::OnWorldCanvas() const {
    Canvas* c = canvas();
    return c && c->mode == Canvas::Mode::World;
}

Rect RectTransform::CanvasRect() const {
    Vec3 scale = transform().localScale();
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    if (OnWorldCanvas()) {
        Vec3 p = transform().position();
        Vec3 lossy = transform().lossyScale();
        w = size.x * std::fabs(lossy.x);
        h = size.y * std::fabs(lossy.y);
        return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
    }
    // The whole screen stands in when the parent has no RectTransform, and for the object that
    // carries the Canvas itself.
    Rect parentRect{0, 0, static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight())};
    GameObject* parentObj = gameObject().parent();
    if (parentObj && !gameObject().GetComponent<Canvas>()) {
        if (auto* parentRt = parentObj->GetComponent<RectTransform>()) parentRect = parentRt->CanvasRect();
    }
    // In a parent 800 wide at x 0, anchor 0.5 and position 20 give 420; a width of 100 with pivot
    // 0.5 then starts at 370.
    Vec2 at{parentRect.x + parentRect.w * anchor.x + anchoredPosition().x,
            parentRect.y + parentRect.h * anchor.y + anchoredPosition().y};
    return {at.x - w * pivot.x, at.y - h * pivot.y, w, h};
}

}  // namespace engine
