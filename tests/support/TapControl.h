#pragma once
// Taps the centre of a control on a screen-space canvas: a press in one frame, the release in the next.
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline void TapControl(engine::Engine& e, engine::GameObject& control) {
    engine::Rect r = control.GetComponent<engine::RectTransform>()->CanvasRect();
    engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    e.pointer().QueuePress(at);
    e.Step();
    e.pointer().QueueRelease(at);
    e.Step();
}

}  // namespace testing_support
