#pragma once
// Layout of an interface control: anchored inside its parent's rectangle. On screen canvases units are
// logical pixels with y down; on world canvases they are world units with y up around the transform.
#include "engine/core/Component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle the control hangs from (0,0 = top left)
    Vec2 pivot{0.5f, 0.5f};   // point of the control placed at the anchored position
    Vec2 size{100, 100};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The control's rectangle on its canvas, scale included.
    Rect CanvasRect() const;
    Canvas* canvas() const;
    bool OnWorldCanvas() const;
};

}  // namespace engine
