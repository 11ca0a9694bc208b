#pragma once
#include "game/gears/GearPlace.h"

namespace engine {
class WorldText;
}

namespace game {

class DonutManager;

// The sell place: a field gear dropped here is refunded what it cost and goes away.
class GearPlaceBucket : public GearPlace {
public:
    static constexpr float kPreviewRadius = 0.5f;

    engine::WorldText* _TextCost = nullptr;

    void Inject(engine::DiContainer& container) override;
    // Never keeps the gear: credits its recorded cost, flying from the bucket.
    void AddGear(Gear* gear) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCost(bool shown);

    engine::Transform* _transform = nullptr;
    DonutManager* _DonutManager = nullptr;
};

}  // namespace game
