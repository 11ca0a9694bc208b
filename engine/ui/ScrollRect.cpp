/*
 * Turns a held pointer into a scroll offset and places the content by it. A press records the
 * pointer's height and the current offset, and later frames work from that pair instead of adding
 * up steps, so dragging past an end and back keeps the content under the same point.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RunningEngine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Content 900 high in a viewport of 600 scrolls 300; shorter content gives 0, which pins it to the
// top.
float ScrollRect::maxOffset() const {
    auto* viewport = GetComponent<RectTransform>();
    if (!content || !viewport) return 0;
    return std::max(0.0f, content->size.y - viewport->size.y);
}

void ScrollRect::SetOffset(float pixels) {
    _offset = std::clamp(pixels, 0.0f, maxOffset());
    ApplyOffset();
}

void ScrollRect::ApplyOffset() {
    if (!content) return;
    // Top-centre anchor and pivot make offset 0 put top against top; y runs down, hence the minus.
    content->anchor = {0.5f, 0};
    content->pivot = {0.5f, 0};
    content->SetAnchoredPosition({0, -_offset});
}

void ScrollRect::Start() { SetOffset(_offset); }

void ScrollRect::Update() {
    const Pointer& pointer = engine().pointer();
    auto* viewport = GetComponent<RectTransform>();
    if (!viewport) return;
    if (pointer.pressedThisFrame()) {
        _tracking = viewport->CanvasRect().Contains(pointer.position());
        _dragging = false;
        _pressY = pointer.position().y;
        _offsetAtPress = _offset;
        return;
    }
    if (!pointer.isHeld()) {
        _tracking = _dragging = false;
        return;
    }
    if (!_tracking) return;
    float travelled = pointer.position().y - _pressY;
    if (!_dragging && std::fabs(travelled) > kDragThreshold) {
        _dragging = true;
        CancelPressesInContent();
    }
    // Dragging up (smaller y) moves the content up, as a finger on a phone does.
    if (_dragging) SetOffset(_offsetAtPress - travelled);
}

void ScrollRect::CancelPressesInContent() {
    if (!content) return;
    for (Button* button : content->gameObject().GetComponentsInChildren<Button>(true)) button->CancelPress();
}

}  // namespace engine
