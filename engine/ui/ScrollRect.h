#pragma once
// A viewport that shows only what lies inside its rectangle and scrolls its content up and down as the
// pointer drags inside it. The content hangs from the viewport's top edge; its height decides how far it
// scrolls.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;

    // Pixels the content has moved up, from 0 (its top at the viewport's top) to maxOffset().
    float offset() const { return _offset; }
    float maxOffset() const;
    void SetOffset(float pixels);
    bool dragging() const { return _dragging; }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyOffset();

    float _offset = 0;
    bool _dragging = false;
    float _lastY = 0;
};

}  // namespace engine
