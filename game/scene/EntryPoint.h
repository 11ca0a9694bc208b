#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// When created, initialises the first initialisable component of each listed object, in list order.
class EntryPoint : public engine::Component {
public:
    std::vector<engine::GameObject*> _EntryPoints;

protected:
    void Awake() override;
};

}  // namespace game
