// Particle bursts: how many, how they move and fade, when they are gone, and the effect templates read
// from content.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleEffectTemplate.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace {

using engine::ParticleEffectTemplate;
using engine::ParticleSettings;
using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }
    // Makes a template from the settings and instantiates it through the scene's container. The
    // burst has been thrown by the time this returns, so tests can look at the particles before
    // any frame runs.
    ParticleSystem& Spawn(const ParticleSettings& settings, engine::Vec3 at = {}) {
        auto tpl = ParticleEffectTemplate::Create("Puff", settings);
        return *scene->container().InstantiateComponent<ParticleSystem>(*tpl, at);
    }
    engine::Engine e;
    engine::Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, BurstThrowsItsCountOfSpritesFromTheEffectsPosition) {
    ParticleSettings s;
    s.burstCount = 7;
    ParticleSystem& ps = Spawn(s, {2, 3, 0});
    EXPECT_EQ(ps.ParticleCount(), 7u);
    // Each particle is a child object of the effect, so the child count must follow the particle
    // count.
    EXPECT_EQ(ps.gameObject().transform().childCount(), 7u);
    for (const auto& p : ps.particles()) EXPECT_EQ(p.object->transform().position(), (engine::Vec3{2, 3, 0}));
}

TEST_F(ParticleSystemTest, ParticlesFlyWithinTheirArcFallAndFade) {
    ParticleSettings s;
    s.burstCount = 20;
    s.direction = 90;
    s.spread = 60;  // up, within 30 degrees either side
    // Equal limits leave no random range, so speed and lifetime are known exactly and only the
    // angle varies.
    s.speedMin = s.speedMax = 2;
    s.gravity = {0, -10};
    s.lifetimeMin = s.lifetimeMax = 1;
    ParticleSystem& ps = Spawn(s);
    for (const auto& p : ps.particles()) {
        float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / 3.14159265f;
        EXPECT_GE(degrees, 60.0f - 1e-3f);
        EXPECT_LE(degrees, 120.0f + 1e-3f);
    }
    // Thirty frames are half a second. Upward speed starts at 2 or less and loses 10 * 0.5 = 5,
    // height stays below the 2 * 0.5 = 1 reached without gravity, and half of the one-second life
    // leaves alpha near 0.5.
    e.RunFrames(30);
    for (const auto& p : ps.particles()) {
        EXPECT_LT(p.velocity.y, 2 - 4.9f);  // half a second of gravity
        EXPECT_LT(p.object->transform().localPosition().y, 2 * 0.5f);
        EXPECT_NEAR(p.renderer->color.a, 0.5f, 0.02f);
    }
}

TEST_F(ParticleSystemTest, ParticlesAreGoneWhenTheirLifeEnds) {
    ParticleSettings s;
    s.burstCount = 5;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.5f;
    ParticleSystem& ps = Spawn(s);
    // Ten frames are about 0.17 s, less than the shortest life of 0.2 s, so no particle may have
    // ended yet.
    e.RunFrames(10);
    EXPECT_TRUE(ps.IsAlive());
    // Now 35 frames have passed, about 0.58 s, which is beyond the longest life of 0.5 s. The
    // child objects must be gone as well, not just the particle entries.
    e.RunFrames(25);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(ps.gameObject().transform().childCount(), 0u);
}

TEST_F(ParticleSystemTest, TheSameSeedThrowsTheSameBurst) {
    ParticleSettings s;
    s.burstCount = 4;
    std::vector<engine::Vec2> first;
    for (const auto& p : Spawn(s).particles()) first.push_back(p.velocity);
    // A second engine with the same default options starts afresh, so nothing drawn for the first
    // burst can affect this one.
    engine::Engine other;
    engine::Scene& otherScene = testing_support::LoadScene(other, [](engine::Scene&) {});
    auto tpl = ParticleEffectTemplate::Create("Puff", s);
    auto* ps = otherScene.container().InstantiateComponent<ParticleSystem>(*tpl, {});
    ASSERT_EQ(ps->particles().size(), first.size());
    // Compared exactly, without tolerance: the same seed must repeat the same numbers, not merely
    // similar ones.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->particles()[i].velocity, first[i]);
}

TEST_F(ParticleSystemTest, SettingsReadFromContent) {
    engine::SpriteLibrary sprites;
    // Has to come before Read, which looks the sprite up by name in this library.
    sprites.Add({"spark", "", {0.1f, 0.1f}, {0.5f, 0.5f}});
    nlohmann::json doc = nlohmann::json::parse(R"({"burstCount": 9, "lifetime": [0.3, 0.6], "size": [0.2, 0.0],
        "startColor": [1, 0.5, 0, 1], "sprite": "spark", "sortingLayer": "Default"})");
    // Pairs in the document fill two settings each: the second number of "lifetime" becomes
    // lifetimeMax, and the second of "size" becomes endSize. The sorting layer is given by name
    // and comes out as a number, 1 for "Default".
    ParticleSettings s = ParticleEffectTemplate::Read(engine::JsonReader(doc, "units.json", "effects[0]"), sprites);
    EXPECT_EQ(s.burstCount, 9);
    EXPECT_FLOAT_EQ(s.lifetimeMax, 0.6f);
    EXPECT_FLOAT_EQ(s.endSize, 0.0f);
    EXPECT_EQ(s.startColor, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(s.sprite, sprites.Find("spark"));
    EXPECT_EQ(s.sortingLayer, 1);
}

TEST_F(ParticleSystemTest, BadSettingsNameTheFieldAtFault) {
    engine::SpriteLibrary sprites;
    // Each document has a single fault, and field is the path the error text must contain. For the
    // unknown key "burst" that is the path of the enclosing object.
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"lifetime": [0.6, 0.3]})", "effects[0].lifetime"},
        {R"({"sprite": "nothing"})", "effects[0].sprite"},
        {R"({"sortingLayer": "Top"})", "effects[0].sortingLayer"},
        {R"({"burstCount": -1})", "effects[0].burstCount"},
        {R"({"burst": 3})", "effects[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        nlohmann::json doc = nlohmann::json::parse(c.json);
        try {
            ParticleEffectTemplate::Read(engine::JsonReader(doc, "units.json", "effects[0]"), sprites);
            // Reached only if Read did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& err) {
            EXPECT_NE(std::string(err.what()).find(c.field), std::string::npos) << err.what();
        }
    }
}

}  // namespace
