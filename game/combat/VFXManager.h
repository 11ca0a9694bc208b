#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/Vfx.h"

namespace game {

// Spawns named particle effects.
class VFXManager : public engine::Component {
public:
    std::vector<Vfx> _VFXs;

    void Inject(engine::DiContainer& container) override;
    // The first effect of that name is made at pos and removed destrDelay seconds later; an unknown name,
    // or an effect without a template, makes nothing.
    void MakeVFX(const std::string& name, float destrDelay, engine::Vec3 pos);

private:
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace game
