// The program links its own stand-in for Box2D's profiling clock; if the build ever stops linking it (the
// file moved into a library archive, say), the library's clock comes back and every step reads the wall
// clock again. A step of many lone bodies, each an island Box2D would time, reports no time at all.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

namespace {

TEST(Box2dProfileClock, AStepOfManyIslandsReportsNoTime) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < 50; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i) * 2.0f, 0.0f);
        world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    for (int step = 0; step < 20; ++step) world.Step(1.0f / 60.0f, 8, 3);

    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.solveVelocity, 0.0f);
    // The bodies still fell: only the clock is stopped, not the simulation.
    EXPECT_LT(world.GetBodyList()->GetPosition().y, -0.5f);
}

}  // namespace
