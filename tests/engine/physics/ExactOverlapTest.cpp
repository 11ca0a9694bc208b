#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ShapeMath2D.h"

namespace {

// Two circles are answered from their centres unless they are near touching; the answer must be Box2D's
// own everywhere, right across that margin.
struct CirclePair {
    const char* name;
    float gap;  // between the rims, along x; negative overlaps
    float radiusA, radiusB;
    float farX;  // where the pair sits: rounding grows with the coordinates
};

void PrintTo(const CirclePair& p, std::ostream* os) { *os << p.name; }

class ExactOverlapTest : public ::testing::TestWithParam<CirclePair> {};

TEST_P(ExactOverlapTest, CirclesAgreeWithBox2DsDistanceTest) {
    const CirclePair& p = GetParam();
    b2CircleShape a, b;
    a.m_radius = p.radiusA;
    b.m_radius = p.radiusB;
    // b sits in a turned body frame, as a collider on a turned object does.
    b.m_p.Set(0.25f, 0.0f);
    b2Transform xa, xb;
    xa.Set(b2Vec2(p.farX, 1.0f), 0.0f);
    float bx = p.farX + p.radiusA + p.radiusB + p.gap;
    xb.Set(b2Vec2(bx, 1.25f), 1.5707964f);  // a quarter turn carries the offset to -y
    bool box2d = b2TestOverlap(&a, 0, &b, 0, xa, xb);
    EXPECT_EQ(engine::physics_detail::ExactOverlap(a, xa, b, xb), box2d);
    EXPECT_EQ(engine::physics_detail::ExactOverlap(b, xb, a, xa), box2d);
}

INSTANTIATE_TEST_SUITE_P(Gaps, ExactOverlapTest,
                         ::testing::Values(CirclePair{"FarApart", 1.0f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"JustApart", 1e-3f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"HairApart", 1e-5f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"Touching", 0.0f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"HairInside", -1e-5f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"JustInside", -1e-3f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"DeepInside", -0.4f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"SameCentre", -0.5f, 0.3f, 0.2f, 0.0f},
                                           CirclePair{"TinyCircles", 1e-5f, 1e-4f, 1e-4f, 0.0f},
                                           CirclePair{"FarOutTouching", 0.0f, 0.3f, 0.2f, 90.0f},
                                           CirclePair{"FarOutHairApart", 2e-5f, 0.3f, 0.2f, 90.0f}),
                         [](const ::testing::TestParamInfo<CirclePair>& info) { return std::string(info.param.name); });

}  // namespace
