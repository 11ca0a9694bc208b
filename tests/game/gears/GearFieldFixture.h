#pragma once
// A bare gear field for tests: a main gear at the origin and driven gears on places, with no art, no
// offers and no money, so each test sees only the mechanism.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/MainGear.h"
#include "game/gears/MainGearMechanism.h"
#include "game/gears/SlaveGear.h"
#include "game/gears/VisitedGears.h"
#include "support/TestScene.h"

namespace gears_testing {

// A driven gear that is free to place and never merges; it logs when it is asked to step.
class FreeGear : public game::SlaveGear {
public:
    std::vector<double> stepRequests;

    bool MergeGear(game::SlaveGear&) override { return false; }
    bool CheckCanBuy() override { return true; }
    bool CheckCanMerge(const game::SlaveGear&) const override { return false; }
    int GetCost() const override { return 0; }
    void RotateOneTooth(bool clockwise, game::VisitedGears& visited, float offset) override {
        stepRequests.push_back(time().time);
        SlaveGear::RotateOneTooth(clockwise, visited, offset);
    }
    float RotorAngle() const { return _Rotor->localEulerAngles().z; }
};

constexpr float kGearCollider = 0.32f;
constexpr float kPlaceCollider = 0.36f;

class GearField : public ::testing::Test {
protected:
    explicit GearField(float frameTime = 1.0f / 60.0f) : frameTime(frameTime), e(Options(frameTime)) {}

    static engine::EngineOptions Options(float frameTime) {
        engine::EngineOptions o;
        o.fixedFrameTime = frameTime;
        return o;
    }

    void SetUp() override {
        scene = &testing_support::LoadScene(e, [](engine::Scene& s) {
            s.CreateObject("Main Camera").AddComponent<engine::Camera>();
        });
        e.Step();
    }

    game::MainGear& AddMainGear(game::MainGearLayout layout = {}) {
        engine::GameObject& obj = scene->CreateObject("MainGear");
        mainGear = &game::BuildMainGearMechanism(obj, layout);
        mainGear->Init();
        return *mainGear;
    }

    // A field place with a gear that lands on it; the landing takes the gear's 0.2 s slide.
    FreeGear& AddPlacedGear(engine::Vec2 at) {
        engine::GameObject& place = scene->CreateObject("Place");
        place.transform().SetPosition({at.x, at.y, 0});
        place.AddComponent<game::GearPlaceField>();
        place.AddComponent<engine::CircleCollider2D>().radius = kPlaceCollider;
        return AddLooseGear(at);
    }

    FreeGear& AddLooseGear(engine::Vec2 at) {
        engine::GameObject& obj = scene->CreateObject("Gear");
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& gear = obj.AddComponent<FreeGear>();
        gear._Rotor = &obj.CreateChild("Rotor").transform();
        obj.AddComponent<engine::CircleCollider2D>().radius = kGearCollider;
        gear.Init();
        return gear;
    }

    void RunSeconds(float seconds) { e.RunFrames(static_cast<int>(seconds / frameTime + 0.5f)); }
    // Long enough for every new gear to finish sliding onto its place.
    void Settle() { RunSeconds(0.3f); }

    float frameTime;
    engine::Engine e;
    engine::Scene* scene = nullptr;
    game::MainGear* mainGear = nullptr;
};

}  // namespace gears_testing
