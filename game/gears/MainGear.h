#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/gears/Gear.h"

namespace engine {
class Collider2D;
}

namespace game {

class SlaveGear;
class SoundDirector;

// The driving gear of the field; one per battle. It turns by itself, and each time one of its teeth
// touches a driven gear it ticks that gear, stalls and recovers, which sets the pace of the battle.
class MainGear : public Gear {
public:
    static constexpr float kStallDivisor = 24;    // stall speed is the nominal speed over this
    static constexpr float kRecoveryRate = 1.2f;  // share of the missing speed regained per second

    float _Rpm = 60;

    // Raised on every tick, with the driven gear the tooth touched.
    engine::Event<SlaveGear&> OnTickEvent;

    int Teeth() const { return _Teeth; }
    float Angle() const { return _angle; }
    float TargetRpm() const { return _targetRpm; }

    void Inject(engine::DiContainer& container) override;
    void Init() override;
    void OnTeethTriggered(engine::Collider2D& collision);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float _angle = 0;
    float _targetRpm = 0;
    float _reducedRpm = 0;
    SoundDirector* _sounds = nullptr;
    std::vector<engine::Event<engine::Collider2D&>::Subscription> _teeth;
};

}  // namespace game
