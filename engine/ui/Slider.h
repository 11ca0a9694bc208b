#pragma once
#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

// A horizontal bar showing a value between its minimum and maximum.
class Slider : public Graphic {
public:
    Slider() { raycastTarget = false; }
    float minValue = 0, maxValue = 1;
    Color fillColor{0.3f, 0.8f, 0.4f, 1};
    float value() const { return _value; }
    void SetValue(float v) { _value = std::clamp(v, minValue, maxValue); }
    float normalizedValue() const { return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0; }

private:
    float _value = 0;
};

}  // namespace engine
