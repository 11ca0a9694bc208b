#pragma once
// The battle's pace: the player's speed (×1, ×2, ×3, remembered in the save) and the panels that stop
// time while they show. Everything runs through the engine's time scale, so every rule of the battle keeps
// its timing in game time.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class BattleClock : public engine::Component {
public:
    static constexpr const char* kSpeedKey = "game_speed";
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 3;

    // Why time stands still; several may hold at once, and time runs again when none is left.
    enum class Hold : unsigned { Pause = 1u, LeavePanel = 2u };

    engine::Label* _TextSpeed = nullptr;

    int Speed() const { return _speed; }
    bool IsStopped() const { return _holds != 0; }
    bool IsHeld(Hold hold) const { return (_holds & static_cast<unsigned>(hold)) != 0; }
    // The time scale the clock asks for: 0 while held, the speed otherwise.
    float TimeScale() const;

    // ×1 → ×2 → ×3 → ×1; stored at once.
    void PressButtonSpeed();
    // `remember` false changes the pace of this battle only (the autoplay plays at ×1 whatever is saved).
    void SetSpeed(int speed, bool remember);
    void Stop(Hold hold);
    void Resume(Hold hold);
    void UpdateUI();
    static std::string SpeedText(int speed);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTimeScale();

    int _speed = kMinSpeed;
    unsigned _holds = 0;
};

}  // namespace game
