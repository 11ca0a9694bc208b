#pragma once
// Keeps a label's text inside its box: a text too wide for one line breaks at spaces when the box has
// room for more lines, and shrinks step by step otherwise, but never below the smallest size a phone
// can read (screen labels; world labels keep to the same size on the screen as the camera shows them).
// Worked out again only when the text, the box or the chosen size change.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class TextFit : public engine::Component {
public:
    static constexpr float kMinScreenSize = 22;  // logical pixels: 12 points on a 390-point phone

    struct Fitted {
        std::string text;
        float fontSize = 0;
    };
    // Width of one line of text at a font size.
    using Measure = std::function<float(const std::string& line, float fontSize)>;

    // The largest size from `designSize` down to `minSize` at which `text`, broken at spaces if that
    // helps, fits a box of `width` × `height`; at `minSize` it is the best that can be done.
    static Fitted Fit(const std::string& text, float width, float height, float designSize, float minSize,
                      const Measure& measure);

    // Makes the label fit now rather than at the end of the frame.
    void Refit();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool Changed() const;
    float MinSize() const;

    engine::Label* _label = nullptr;
    engine::RectTransform* _rect = nullptr;
    std::string _source;  // the text as its owner set it
    std::string _shown;   // the text as fitted into the box
    float _designSize = 0;
    float _shownSize = 0;
    engine::Vec2 _box{};
};

}  // namespace game
