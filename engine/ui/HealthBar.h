#pragma once
// An animated bar showing a value between 0 and a maximum. The fill jumps to the new value at once; on a
// drop a lighter trail stays at the old value for a moment, then runs down to the new one, so the size of
// each blow reads on screen. Both images are optional (a bar that is never drawn still keeps its values).
#include "engine/core/Component.h"

namespace engine {

class Image;

class HealthBar : public Component {
public:
    static constexpr float kTrailHold = 0.3f;     // seconds the trail waits after a drop
    static constexpr float kTrailSpeed = 1.5f;    // maximums per second the trail runs down

    Image* fill = nullptr;
    Image* damageTrail = nullptr;

    // The value becomes the maximum; the trail has nothing to show.
    void Init(float maxValue);
    // Clamped to [0, maximum]; a drop starts the trail's animation, a rise moves the trail along at once.
    void UpdateHealth(float value);

    float maxValue() const { return _max; }
    float value() const { return _value; }
    float trailValue() const { return _trail; }

protected:
    void Update() override;

private:
    void Refresh();

    float _max = 1;
    float _value = 1;
    float _trail = 1;
    float _hold = 0;
};

}  // namespace engine
