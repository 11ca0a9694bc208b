/*
 * Keeps the display choices as integers in the encrypted preferences. The setters only store;
 * Apply must run for a change to reach the engine.
 */
#include "game/audio/DisplaySettings.h"

#include "engine/core/RunningEngine.h"
#include "engine/render/Camera.h"
#include "game/economy/EncryptedPrefs.h"

namespace game {

int DisplaySettings::TargetFrameRate() {
    int stored = EncryptedPrefs::GetEncryptedInt(kFrameRateKey, kHighFrameRate);
    return stored == kLowFrameRate ? kLowFrameRate : kHighFrameRate;
}

// Only a stored 1 turns this on; a missing key reads as off.
bool DisplaySettings::ReduceMotion() { return EncryptedPrefs::GetEncryptedInt(kReduceMotionKey, 0) == 1; }

void DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    EncryptedPrefs::SetEncryptedInt(kFrameRateKey, framesPerSecond == kLowFrameRate ? kLowFrameRate : kHighFrameRate);
}

void DisplaySettings::SetReduceMotion(bool reduce) {
    EncryptedPrefs::SetEncryptedInt(kReduceMotionKey, reduce ? 1 : 0);
}

void DisplaySettings::Apply(engine::RunningEngine& engine) {
    engine.time().targetFrameRate = TargetFrameRate();
    // Without a main camera the frame rate is still set, but the blends wait for another Apply.
    if (engine::Camera* camera = engine.mainCamera()) camera->cutBlends = ReduceMotion();
}

}  // namespace game
