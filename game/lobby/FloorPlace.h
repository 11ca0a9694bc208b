#pragma once
// A floor's card on the "Floors" screen. No floor can be chosen yet, so every card shows its lock and
// ignores presses.
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class LobbyManager;
struct FloorSO;

class FloorPlace : public engine::Component {
public:
    const FloorSO* _FloorSO = nullptr;
    engine::GameObject* _Lock = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Init();
    void PressButtonFloor() {}
    bool IsAvailable() const { return _isAvailable; }

private:
    LobbyManager* _lobbyManager = nullptr;
    bool _isAvailable = false;
    engine::Button* _button = nullptr;
};

}  // namespace game
