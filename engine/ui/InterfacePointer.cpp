/*
 * Finds the graphic under a screen point by walking canvases and their graphics in reverse draw
 * order, and pairs a press with its release. Press stores the button it hit and Release tells that
 * button whether the pointer ended inside it; with no stored button, Release does nothing.
 */
#include "engine/ui/InterfacePointer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Depth-first, so later entries draw on top of earlier ones.
void CollectGraphics(GameObject& obj, std::vector<Graphic*>& out) {
    // An inactive object leaves out its whole subtree, while a disabled graphic is still collected
    // and skipped later in Hit.
    if (!obj.activeSelf()) return;
    for (auto* g : obj.GetComponents<Graphic>()) out.push_back(g);
    for (auto* child : obj.transform().children()) CollectGraphics(child->gameObject(), out);
}

std::vector<Canvas*> ScreenCanvasesInDrawOrder(const std::vector<Scene*>& scenes) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : scenes)
        for (Canvas* c : scene->FindObjectsOfType<Canvas>())
            if (c->mode == Canvas::Mode::Screen && c->isActiveAndEnabled()) canvases.push_back(c);
    // Equal orders keep scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}
}  // namespace

bool InterfacePointer::Hit(const std::vector<Scene*>& scenes, Vec2 screen, Button*& button) {
    button = nullptr;
    std::vector<Canvas*> canvases = ScreenCanvasesInDrawOrder(scenes);
    // With sorting orders 0, 5 and 5, the later 5 is tested first, then the other 5, then 0.
    for (auto canvasIt = canvases.rbegin(); canvasIt != canvases.rend(); ++canvasIt) {
        std::vector<Graphic*> graphics;
        CollectGraphics((*canvasIt)->gameObject(), graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            auto* rt = g->gameObject().GetComponent<RectTransform>();
            if (!rt || !rt->CanvasRect().Contains(screen)) continue;
            // A graphic with no button above it still takes the press, so it blocks whatever lies
            // beneath.
            button = g->gameObject().GetComponentInParent<Button>();
            return true;
        }
    }
    return false;
}

bool InterfacePointer::Press(const std::vector<Scene*>& scenes, Vec2 screen) {
    _pressedButton.Reset();
    Button* button = nullptr;
    if (!Hit(scenes, screen, button)) return false;
    if (button) {
        button->PointerDown();
        _pressedButton = button;
    }
    return true;
}

void InterfacePointer::Release(Vec2 screen) {
    Button* b = _pressedButton.Get();
    // Cleared before PointerUp runs the click handlers, so a press made from inside one is not
    // wiped afterwards.
    _pressedButton.Reset();
    if (!b) return;
    auto* rt = b->gameObject().GetComponent<RectTransform>();
    b->PointerUp(rt && rt->CanvasRect().Contains(screen));
}

}  // namespace engine
