#pragma once
// A scene component that binds the scene's services when the scene's container is built.
#include "engine/core/Component.h"

namespace engine {

class Installer : public Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
