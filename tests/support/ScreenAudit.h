#pragma once
// What a phone asks of every frame, checked on what the renderer would draw: each text at least 22
// logical pixels tall and inside its box and the screen, each pressable control at least 80 logical
// pixels both ways. Findings are sentences naming the text or control, so a failure says what to mend.
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

class ScreenAudit {
  public:
    static constexpr float kMinText = 22;
    static constexpr float kMinControl = 80;
    static constexpr float kSlack = 1;  // a pixel of rounding

    explicit ScreenAudit(engine::Engine& e) : _e(e) {}

    // Every text drawn this frame that is smaller than a phone can read or leaves its box or the screen.
    std::vector<std::string> TextFaults() {
        std::vector<std::string> faults;
        engine::DrawList list = engine::Renderer::Build(_e.mainCamera(), _e.Scenes());
        float sw = static_cast<float>(_e.screenWidth()), sh = static_cast<float>(_e.screenHeight());
        for (const engine::DrawItem& item : list.items) {
            if (item.kind != engine::DrawItem::Kind::Text || item.color.a <= 0) continue;
            engine::Rect drawn = Bounds(item);
            std::string what = "\"" + item.text + "\"";
            if (item.fontSize < kMinText - 0.01f) faults.push_back(what + " is set at " + Num(item.fontSize) + " px");
            bool boxed = item.dst.w > 0;
            if (boxed && !Within(drawn, item.dst)) faults.push_back(what + " is drawn over " + Describe(drawn) +
                                                                    ", outside its box " + Describe(item.dst));
            // Texts of a scrolled list may lie off screen; they are seen once scrolled into view.
            if (!item.clipped && Overlaps(drawn, {0, 0, sw, sh}) && !Within(drawn, {0, 0, sw, sh}))
                faults.push_back(what + " leaves the screen: " + Describe(drawn));
        }
        return faults;
    }

    // Every label shown now whose box sticks out of the panel, pill or button it is written on.
    std::vector<std::string> LabelsOutsideTheirPanel() {
        std::vector<std::string> faults;
        for (engine::Scene* scene : _e.Scenes()) {
            for (engine::Label* label : scene->FindObjectsOfType<engine::Label>(false)) {
                if (!label->isActiveAndEnabled() || label->text.empty()) continue;
                engine::GameObject* parent = label->gameObject().parent();
                auto* own = label->GetComponent<engine::RectTransform>();
                auto* panelImage = parent ? parent->GetComponent<engine::Image>() : nullptr;
                auto* panel = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
                if (!own || !panel || !panelImage || !panelImage->enabled() || panelImage->color.a <= 0) continue;
                // A caption on its own button is the button's look; a scrolled text is clipped by its view.
                if (label->GetComponent<engine::Image>() || parent->GetComponent<engine::ScrollRect>()) continue;
                engine::Rect box = Drawn(*own), under = Drawn(*panel);
                if (!Within(box, under))
                    faults.push_back("\"" + label->text + "\" has its box " + Describe(box) + " outside " +
                                     parent->name() + " " + Describe(under));
            }
        }
        return faults;
    }

    // Every control shown now that takes presses and is smaller than a fingertip.
    std::vector<std::string> ControlFaults() {
        std::vector<std::string> faults;
        for (engine::Scene* scene : _e.Scenes()) {
            for (engine::Button* button : scene->FindObjectsOfType<engine::Button>(false)) {
                auto* rect = button->GetComponent<engine::RectTransform>();
                if (!rect || !button->isActiveAndEnabled()) continue;
                engine::Rect r = rect->CanvasRect();
                if (rect->OnWorldCanvas() && _e.mainCamera()) r = ToScreen(r);
                if (r.w < kMinControl - kSlack || r.h < kMinControl - kSlack)
                    faults.push_back("the control " + button->gameObject().name() + " is " + Describe(r));
            }
        }
        return faults;
    }

    // A pressable circle in the world (a gear, a place, the bucket) as drawn on the screen.
    std::vector<std::string> CircleFaults(const std::vector<engine::CircleCollider2D*>& circles) {
        std::vector<std::string> faults;
        float ppu = _e.mainCamera()->PixelsPerUnit();
        for (engine::CircleCollider2D* c : circles) {
            if (!c->gameObject().activeInHierarchy()) continue;
            float across = 2 * c->radius * ppu * std::fabs(c->transform().lossyScale().x);
            if (across < kMinControl - kSlack)
                faults.push_back(c->gameObject().name() + " takes presses " + Num(across) + " px across");
        }
        return faults;
    }

    // Where a text item's lines are drawn, as the window backend lays them out.
    engine::Rect Bounds(const engine::DrawItem& item) {
        std::vector<std::string> lines = Lines(item.text);
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, _e.backend().MeasureText(line, item.fontSize, item.bold));
        float height = item.fontSize * static_cast<float>(lines.size());
        const engine::Rect& d = item.dst;
        float x = d.x;
        if (item.align == engine::TextAlign::Center) x += (d.w - widest) * 0.5f;
        if (item.align == engine::TextAlign::Right) x += d.w - widest;
        return {x, d.y + (d.h - height) * 0.5f, widest, height};
    }

    // Each fault once, with the first screen it was seen on.
    class Faults {
      public:
        void Add(const std::string& where, const std::vector<std::string>& faults) {
            for (const std::string& f : faults)
                if (_seen.insert(f).second) _text += where + ": " + f + "\n";
        }
        const std::string& text() const { return _text; }

      private:
        std::set<std::string> _seen;
        std::string _text;
    };

  private:
    engine::Rect Drawn(const engine::RectTransform& rect) {
        engine::Rect r = rect.CanvasRect();
        return rect.OnWorldCanvas() && _e.mainCamera() ? ToScreen(r) : r;
    }
    engine::Rect ToScreen(engine::Rect r) {
        engine::Camera& cam = *_e.mainCamera();
        engine::Vec2 topLeft = cam.WorldToScreen({r.x, r.y + r.h, 0});
        float ppu = cam.PixelsPerUnit();
        return {topLeft.x, topLeft.y, r.w * ppu, r.h * ppu};
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        std::istringstream in(text);
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        if (lines.empty()) lines.push_back("");
        return lines;
    }
    static bool Within(const engine::Rect& a, const engine::Rect& box) {
        return a.x >= box.x - kSlack && a.y >= box.y - kSlack && a.x + a.w <= box.x + box.w + kSlack &&
               a.y + a.h <= box.y + box.h + kSlack;
    }
    static bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
    }
    static std::string Num(float v) {
        std::ostringstream s;
        s.precision(3);
        s << v;
        return s.str();
    }
    static std::string Describe(const engine::Rect& r) {
        return Num(r.w) + "x" + Num(r.h) + " at " + Num(r.x) + "," + Num(r.y);
    }

    engine::Engine& _e;
};

}  // namespace testing_support
