#pragma once
// The player's display choices, kept in the save: 30 or 60 frames a second (30 spares a phone's battery)
// and reduce motion (no shakes, punches or camera blends).
namespace engine {
class RunningEngine;
}

namespace game {

class DisplaySettings {
public:
    static constexpr const char* kFrameRateKey = "FrameRateSettings";
    static constexpr const char* kReduceMotionKey = "ReduceMotionSettings";
    static constexpr int kLowFrameRate = 30;
    static constexpr int kHighFrameRate = 60;

    // 30 or 60; anything else stored reads as 60.
    static int TargetFrameRate();
    static bool ReduceMotion();
    static void SetTargetFrameRate(int framesPerSecond);
    static void SetReduceMotion(bool reduce);
    // Puts the stored choices into force: the engine's target frame rate and the main camera's blends.
    static void Apply(engine::RunningEngine& engine);
};

}  // namespace game
