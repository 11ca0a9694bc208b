#pragma once
// Frame timing as the game reads it. Headless and in tests the frame time is fixed; in the window it is
// measured and capped.
namespace engine {

struct Time {
    float deltaTime = 1.0f / 60.0f;          // scaled frame time
    float unscaledDeltaTime = 1.0f / 60.0f;  // real frame time
    float timeScale = 1.0f;
    double time = 0;          // scaled seconds since start, at the beginning of this frame
    double unscaledTime = 0;  // real seconds since start
    long long frameCount = 0;
    int targetFrameRate = 60;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 0.1f;
    float fixedDeltaTimeScaled() const { return fixedDeltaTime * timeScale; }
};

}  // namespace engine
