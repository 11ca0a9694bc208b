/*
 * Walks the object trees of the given scenes depth first, turns visible components into draw items
 * in screen coordinates and sorts them into one list. Objects under an enabled canvas yield
 * interface items, the others world items. World-mode canvases are projected through the camera
 * and sorted among the world items, while the other canvases go to a separate list drawn after all
 * of those. Every scene has to be added before the builder finishes, because finishing moves the
 * items out.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

const int kBackgroundLayer = SortingLayers::NameToID("Background");

// An item with its sort keys. Screen items are compared by order alone, so their layer is just
// filled with 0.
struct Keyed {
    int layer;
    int order;
    std::size_t seq;
    DrawItem item;
};

// Projects a rectangle given in world units (y up) onto the screen (y down).
Rect WorldRectToScreen(const Camera& cam, Rect r) {
    // With y up, the top edge is at y + h: a rectangle with y 1 and h 2 is anchored at world y 3,
    // and its height then runs down the screen.
    Vec2 topLeft = cam.WorldToScreen({r.x, r.y + r.h, 0});
    float ppu = cam.PixelsPerUnit();
    return {topLeft.x, topLeft.y, r.w * ppu, r.h * ppu};
}

class Builder {
public:
    explicit Builder(Camera* camera) : _camera(camera) {}

    void AddScene(Scene& scene) {
        for (auto& root : scene.roots()) Walk(*root, nullptr);
    }

    DrawList Finish() {
        DrawList list;
        if (_camera) list.clear = _camera->background;
        std::stable_sort(_world.begin(), _world.end(), [](const Keyed& a, const Keyed& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.seq < b.seq;
        });
        // Stability matters here: canvases of equal order keep the order they were walked in, so
        // children stay above their parents.
        std::stable_sort(_screen.begin(), _screen.end(),
                         [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
        for (auto& k : _world) list.items.push_back(std::move(k.item));
        for (auto& k : _screen) list.items.push_back(std::move(k.item));
        return list;
    }

private:
    void Walk(GameObject& obj, Canvas* canvas) {
        // An inactive object hides its whole subtree, since the children are never visited.
        if (!obj.activeSelf()) return;
        // The nearest enabled canvas wins; a disabled one leaves the outer canvas in force.
        if (auto* c = obj.GetComponent<Canvas>(); c && c->enabled()) canvas = c;
        const Rect* outerClip = _clip;
        // Lives in this frame because _clip may point to it while the children are walked. The
        // outer clip is put back before returning, or siblings would be clipped by a rectangle
        // that no longer exists.
        Rect ownClip;
        if (canvas)
            AddInterface(obj, *canvas, ownClip);
        else
            AddWorld(obj);
        for (auto* child : obj.transform().children()) Walk(child->gameObject(), canvas);
        _clip = outerClip;
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        // Spans 0..100 and 80..130 give x 80 and width 20. Rectangles that don't meet give size 0
        // instead of a negative one, and the SDL backend skips items with such a clip.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    void AddWorld(GameObject& obj) {
        // Without a camera nothing in the world can be projected, but screen canvases are still
        // gathered.
        if (!_camera) return;
        for (auto* sr : obj.GetComponents<SpriteRenderer>()) {
            if (!sr->enabled() || sr->color.a <= 0) continue;
            DrawItem item;
            // A missing sprite, or one without a file, becomes a plain rectangle in the renderer's
            // colour.
            item.kind = sr->sprite && !sr->sprite->file.empty() ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
            item.sprite = sr->sprite.get();
            item.dst = WorldRectToScreen(*_camera, sr->bounds());
            item.rotation = obj.transform().rotationZ();
            item.color = sr->color;
            // A negative x scale mirrors too, so together with flipX the two cancel out.
            item.flipX = sr->flipX != (obj.transform().lossyScale().x < 0);
            item.backdrop = sr->sortingLayer == kBackgroundLayer;
            if (sr->HasFloat("_FillAmount")) {
                item.fill = Clamp01(sr->GetFloat("_FillAmount"));
                item.fillVertical = true;
            }
            _world.push_back({sr->sortingLayer, sr->sortingOrder, _seq++, std::move(item)});
        }
        for (auto* wt : obj.GetComponents<WorldText>()) {
            if (!wt->enabled() || wt->text.empty() || wt->color.a <= 0) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            float ppu = _camera->PixelsPerUnit();
            Vec2 at = _camera->WorldToScreen(obj.transform().position());
            float size = wt->fontSize * ppu * std::fabs(obj.transform().lossyScale().y);
            // Zero width marks text anchored at a point, which the SDL backend also takes as the
            // sign to draw a shadow. The line is centred on the point: size 50 at y 300 starts at
            // y 275.
            item.dst = {at.x, at.y - size * 0.5f, 0, size};
            item.text = wt->text;
            item.fontSize = size;
            item.color = wt->color;
            item.align = wt->align;
            item.bold = wt->bold;
            _world.push_back({wt->sortingLayer, wt->sortingOrder, _seq++, std::move(item)});
        }
    }

    // `ownClip` keeps the clip a scrolling panel sets for itself and what lies under it.
    void AddInterface(GameObject& obj, Canvas& canvas, Rect& ownClip) {
        auto* rt = obj.GetComponent<RectTransform>();
        if (!rt) return;
        bool world = canvas.mode == Canvas::Mode::World;
        if (world && !_camera) return;
        Rect r = rt->CanvasRect();
        if (world) r = WorldRectToScreen(*_camera, r);
        // Converts lengths such as radii and font sizes, given in canvas units, to screen units;
        // the rectangle has been projected already.
        float unit = world ? _camera->PixelsPerUnit() : 1.0f;
        if (auto* scroll = obj.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            // A nested panel can only narrow the clip it inherits. It is set before anything is
            // pushed, so the panel's own image is clipped as well.
            ownClip = _clip ? Intersect(*_clip, r) : r;
            _clip = &ownClip;
        }
        // The clip is copied into the item, as the rectangle behind _clip is gone by the time the
        // list is drawn.
        auto push = [&](DrawItem item) {
            if (_clip) {
                item.clipped = true;
                item.clip = *_clip;
            }
            if (world)
                _world.push_back({canvas.sortingLayer, canvas.sortingOrder, _seq++, std::move(item)});
            else
                _screen.push_back({0, canvas.sortingOrder, _seq++, std::move(item)});
        };
        if (auto* img = obj.GetComponent<Image>(); img && img->enabled() && img->color.a > 0) {
            DrawItem item;
            item.kind = img->sprite && !img->sprite->file.empty() ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
            item.sprite = img->sprite.get();
            item.dst = r;
            item.rotation = obj.transform().localRotationZ();
            item.color = img->color;
            if (auto* button = obj.GetComponent<Button>(); button && !button->interactable)
                item.color = {item.color.r * button->disabledTint.r, item.color.g * button->disabledTint.g,
                              item.color.b * button->disabledTint.b, item.color.a * button->disabledTint.a};
            item.fill = Clamp01(img->fillAmount);
            item.cornerRadius = img->cornerRadius * unit;
            push(std::move(item));
        }
        if (auto* slider = obj.GetComponent<Slider>(); slider && slider->enabled()) {
            DrawItem back;
            back.dst = r;
            back.color = slider->color;
            // Half the height rounds the ends fully. It comes from the projected rectangle, so it
            // needs no unit factor.
            back.cornerRadius = r.h * 0.5f;
            push(back);
            // Same shape as the track, pushed later so that it lands on top, and cut to the
            // slider's value.
            DrawItem fill = back;
            fill.color = slider->fillColor;
            fill.fill = slider->normalizedValue();
            push(std::move(fill));
        }
        if (auto* label = obj.GetComponent<Label>(); label && label->enabled() && !label->text.empty()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.dst = r;
            item.text = label->text;
            item.fontSize = label->fontSize * unit * std::fabs(obj.transform().localScale().y);
            item.color = label->color;
            item.align = label->align;
            item.bold = label->bold;
            push(std::move(item));
        }
    }

    Camera* _camera;
    std::vector<Keyed> _world, _screen;
    // Runs on across scenes, so on equal layer and order a later scene draws over an earlier one.
    std::size_t _seq = 0;
    // The clip in force for the object being walked; null means unclipped.
    const Rect* _clip = nullptr;
};

}  // namespace

// The camera may be null, but the scene pointers may not.
DrawList Renderer::Build(Camera* camera, const std::vector<Scene*>& scenes) {
    Builder builder(camera);
    for (Scene* s : scenes) builder.AddScene(*s);
    return builder.Finish();
}

}  // namespace engine
