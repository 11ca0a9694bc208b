#pragma once
#include <string>

#include "engine/core/ObjectTemplate.h"

namespace game {

// One named effect of the VFXManager's list.
struct Vfx {
    std::string Name;
    engine::TemplatePtr Prefab;
};

}  // namespace game
