#pragma once
// A viewport that shows only what lies inside its rectangle and scrolls its content up and down as the
// pointer drags inside it, as a list on a phone does. The content hangs from the viewport's top edge; its
// height decides how far it scrolls. A press inside the viewport that travels more than kDragThreshold
// becomes a scroll: from then on it presses no button in the content, so a drag begun on a button never
// clicks it, while a tap still does.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    static constexpr float kDragThreshold = 12;  // logical pixels, about a fingertip's wobble

    RectTransform* content = nullptr;

    // Pixels the content has moved up, from 0 (its top at the viewport's top) to maxOffset().
    float offset() const { return _offset; }
    float maxOffset() const;
    void SetOffset(float pixels);
    // True from the moment a press has travelled far enough to scroll until it is released.
    bool dragging() const { return _dragging; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { _tracking = _dragging = false; }

private:
    void ApplyOffset();
    void CancelPressesInContent();

    float _offset = 0;
    bool _tracking = false;  // a press began inside the viewport and is still held
    bool _dragging = false;
    float _pressY = 0;
    float _offsetAtPress = 0;
};

}  // namespace engine
