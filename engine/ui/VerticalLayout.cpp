/*
 * Runs a cursor down the children, placing each top edge there and advancing by height plus
 * spacing; inactive children and those without a RectTransform take no room.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayout::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    float y = paddingTop;
    for (Transform* child : transform().children()) {
        GameObject& obj = child->gameObject();
        auto* rt = obj.GetComponent<RectTransform>();
        if (!rt || !obj.activeSelf()) continue;
        rt->anchor = {0.5f, 0};
        rt->pivot = {0.5f, 0};
        rt->SetAnchoredPosition({0, y});
        y += rt->size.y + spacing;
    }
    // Drops the spacing after the last child: heights 40 and 60 with spacing 10 take 110.
    if (y > paddingTop) y -= spacing;
    own->size.y = y + paddingBottom;
}

}  // namespace engine
