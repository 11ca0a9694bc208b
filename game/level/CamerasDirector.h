#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Switches the battle's virtual cameras by the names of their objects; the main camera follows the one
// that is enabled.
class CamerasDirector : public engine::Component {
public:
    std::vector<engine::VirtualCamera*> CineCams;

    void SetCamActive(const std::string& camName, engine::Transform* target = nullptr);
    engine::VirtualCamera* ActiveCam() const { return _activeCam; }

protected:
    void Awake() override;

private:
    engine::VirtualCamera* _activeCam = nullptr;
};

}  // namespace game
