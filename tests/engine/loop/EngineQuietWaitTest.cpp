// The paced loop asks its window how long a quiet screen may wait before the next frame, and waits that
// long for input instead of stepping at the full rate; a scene loading in steps never waits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"

namespace {

// A window whose screen is as quiet as the test says; it records the waits and never sleeps in them.
class QuietBackend : public engine::HeadlessBackend {
public:
    explicit QuietBackend(double quiet, std::vector<double>& waits) : _quiet(quiet), _waits(waits) {}
    bool IsHeadless() const override { return false; }
    double QuietWait() const override { return _quiet; }
    void WaitForInput(double seconds) override { _waits.push_back(seconds); }

private:
    double _quiet;
    std::vector<double>& _waits;
};

engine::EngineOptions Paced() {
    engine::EngineOptions options;
    options.measureFrameTime = true;
    return options;
}

TEST(EngineQuietWait, AQuietScreenWaitsForItsNextFrameOrInput) {
    std::vector<double> waits;
    engine::Engine e(Paced(), std::make_unique<QuietBackend>(0.03, waits));
    e.time().targetFrameRate = 60;
    e.Run(3);
    EXPECT_EQ(waits, (std::vector<double>{0.03, 0.03, 0.03}));
}

TEST(EngineQuietWait, AWaitShorterThanTheFrameKeepsTheFrameRate) {
    std::vector<double> waits;
    engine::Engine e(Paced(), std::make_unique<QuietBackend>(0.005, waits));
    e.time().targetFrameRate = 60;
    e.Run(2);
    EXPECT_TRUE(waits.empty());
}

TEST(EngineQuietWait, AScenesLoadingInStepsDoesNotWait) {
    std::vector<double> waits;
    engine::Engine e(Paced(), std::make_unique<QuietBackend>(0.03, waits));
    e.time().targetFrameRate = 60;
    e.sceneLoader().Register("Lobby", [](engine::Scene& s) { s.CreateObject("lobby object"); });
    auto op = e.LoadSceneAsync("Lobby");
    op->allowSceneActivation = false;  // held back: stays loading
    e.Run(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(waits.empty());
}

TEST(EngineQuietWait, AnUnpacedLoopNeverWaits) {
    std::vector<double> waits;
    engine::Engine e(engine::EngineOptions{}, std::make_unique<QuietBackend>(0.03, waits));
    e.time().targetFrameRate = 60;
    e.Run(3);
    EXPECT_TRUE(waits.empty());
}

}  // namespace
