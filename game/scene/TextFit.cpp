/*
 * Fits a label's text to its rectangle, wrapping before it shrinks. LateUpdate compares the label
 * with what was last written to it and calls Refit only on a difference. Refit starts from the
 * owner's text and size, not from the last fitted result, so text grows back when the box does.
 */
#include "game/scene/TextFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextWrap.h"

namespace game {

namespace {
constexpr float kShrinkStep = 0.92f;
// World labels are a fraction of a unit tall; fonts are measured at a readable size and scaled back.
constexpr float kWorldMeasureScale = 100;

// A carriage return ending a line is dropped so it adds no width.
float WidestLine(const std::string& text, float fontSize, const TextFit::Measure& measure) {
    float widest = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        widest = std::max(widest, measure(line, fontSize));
        if (end == std::string::npos) return widest;
        start = end + 1;
    }
}

}  // namespace

TextFit::Fitted TextFit::Fit(const std::string& text, float width, float height, float designSize, float minSize,
                             const Measure& measure) {
    float size = std::max(designSize, 0.0f);
    // A design size below the floor is kept, not enlarged: 18 with a floor of 22 is tried once, at
    // 18.
    minSize = std::min(minSize, size);
    while (true) {
        Fitted fitted{text, size};
        if (WidestLine(text, size, measure) > width) {
            auto at = [&](const std::string& line) { return measure(line, size); };
            fitted.text = engine::TextWrap::Wrap(text, width, at);
        }
        // A line counts as tall as the font size, so three lines at 30 need a height of 90.
        bool fits = WidestLine(fitted.text, size, measure) <= width &&
                    static_cast<float>(engine::TextWrap::LineCount(fitted.text)) * size <= height;
        if (fits || size <= minSize) return fitted;
        size = std::max(minSize, size * kShrinkStep);
    }
}

void TextFit::Awake() {
    _label = GetComponent<engine::Label>();
    _rect = GetComponent<engine::RectTransform>();
}

bool TextFit::Changed() const {
    if (!_label || !_rect) return false;
    return _label->text != _shown || _label->fontSize != _shownSize || _rect->size.x != _box.x ||
           _rect->size.y != _box.y;
}

// World canvases need the floor in local units: 50 pixels per unit at scale 1 gives 22 / 50 =
// 0.44.
float TextFit::MinSize() const {
    if (!_rect->OnWorldCanvas()) return kMinScreenSize;
    engine::Camera* camera = engine().mainCamera();
    float scale = std::max(_rect->transform().lossyScale().y, 1e-6f);
    return camera ? kMinScreenSize / (camera->PixelsPerUnit() * scale) : 0;
}

void TextFit::LateUpdate() {
    if (Changed()) Refit();
}

void TextFit::Refit() {
    if (!_label || !_rect) return;
    // Only a value that differs from Refit's last output came from the owner; taking fitted text
    // as the source would make breaks and shrinking pile up.
    if (_label->text != _shown) _source = _label->text;
    if (_label->fontSize != _shownSize) _designSize = _label->fontSize;
    _box = _rect->size;
    engine::RenderBackend& backend = engine().backend();
    float scale = _rect->OnWorldCanvas() ? kWorldMeasureScale : 1.0f;
    bool bold = _label->bold;
    Fitted fitted = Fit(_source, _box.x, _box.y, _designSize, MinSize(), [&](const std::string& line, float size) {
        return backend.MeasureText(line, size * scale, bold) / scale;
    });
    _label->text = _shown = fitted.text;
    _label->fontSize = _shownSize = fitted.fontSize;
}

}  // namespace game
