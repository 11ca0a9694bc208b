/*
 * Checks the easing curves by their fixed points: exact ends, known values in between, and the
 * symmetry of the in and out forms.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// Relies on InOutBounce being the last enumerator and on values without gaps from 0. A curve added
// after it would not be tested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOneEvenOutsideTheRange) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        // Compared exactly, without a tolerance, so that rounding cannot leave a finished tween
        // just beside its target.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesPassThroughTheirKnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Some values follow from the formulas: OutSine at 1/3 is sin(30°) = 0.5, and OutBounce at
    // 1/2.75 is 7.5625 / 2.75² = 1, its first touch. OutBack goes past 1 before it settles.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::OutBack, 0.8f, 1.046450f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InAndOutCurvesMirrorEachOther) {
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
                             {Ease::InSine, Ease::OutSine},     {Ease::InBack, Ease::OutBack},
                             {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(static_cast<int>(pair[0]));
        // For InQuad at 0.1 this compares 0.01 with 1 - OutQuad(0.9) = 1 - 0.99.
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
            EXPECT_NEAR(EaseValue(pair[0], t), 1.0f - EaseValue(pair[1], 1.0f - t), 1e-5f);
    }
}

}  // namespace
