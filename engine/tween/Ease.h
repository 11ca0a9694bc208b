#pragma once
// Robert Penner's easing curves: map a tween's progress in [0, 1] to how far along its value is.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a finished tween lands on its end value; Back and
// Elastic leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
