#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A donut icon flying from where donuts were earned to the counter; it calls back when it lands.
class MoneyUI : public engine::Component {
public:
    static constexpr float kScatter = 200;  // logical pixels
    static constexpr float kLegDuration = 0.5f;
    static constexpr float kMinPause = 0.3f;
    static constexpr float kMaxPause = 0.5f;

    // startPos is a world position, endPos the counter's position on the screen canvas.
    void Init(engine::Vec3 startPos, engine::Vec3 endPos, std::function<void()> callback);

private:
    std::function<void()> _callback;
};

}  // namespace game
