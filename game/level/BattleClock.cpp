#include "game/level/BattleClock.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/ui/Label.h"
#include "game/economy/EncryptedPrefs.h"

namespace game {

void BattleClock::Awake() {
    int stored = EncryptedPrefs::GetEncryptedInt(kSpeedKey, kMinSpeed);
    // A damaged or foreign value plays at the normal pace rather than at some unknown one.
    _speed = stored >= kMinSpeed && stored <= kMaxSpeed ? stored : kMinSpeed;
    ApplyTimeScale();
    UpdateUI();
}

void BattleClock::OnDestroy() {
    // The next scene starts at the normal pace, whatever this battle was set to or stopped by.
    engine().time().timeScale = 1;
}

float BattleClock::TimeScale() const { return IsStopped() ? 0.0f : static_cast<float>(_speed); }

void BattleClock::PressButtonSpeed() { SetSpeed(_speed >= kMaxSpeed ? kMinSpeed : _speed + 1, true); }

void BattleClock::SetSpeed(int speed, bool remember) {
    _speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    if (remember) EncryptedPrefs::SetEncryptedInt(kSpeedKey, _speed);
    ApplyTimeScale();
    UpdateUI();
}

void BattleClock::Stop(Hold hold) {
    _holds |= static_cast<unsigned>(hold);
    ApplyTimeScale();
}

void BattleClock::Resume(Hold hold) {
    _holds &= ~static_cast<unsigned>(hold);
    ApplyTimeScale();
}

void BattleClock::ApplyTimeScale() { engine().time().timeScale = TimeScale(); }

void BattleClock::UpdateUI() {
    if (_TextSpeed) _TextSpeed->text = SpeedText(_speed);
}

std::string BattleClock::SpeedText(int speed) { return "\xC3\x97" + std::to_string(speed); }  // "×2"

}  // namespace game
