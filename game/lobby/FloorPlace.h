#pragma once
// A floor's card on the "Floors" screen. A floor up to the highest reached is open: a tap chooses it for
// the next battle and goes back to the "Play" screen. A floor above keeps its lock and says what opens it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class LobbyManager;
struct FloorSO;

class FloorPlace : public engine::Component {
public:
    const FloorSO* _FloorSO = nullptr;
    engine::GameObject* _Lock = nullptr;
    engine::Label* _TextLock = nullptr;        // what opens the floor; may be left empty
    engine::GameObject* _Chosen = nullptr;     // the mark of the chosen floor; may be left empty

    void Inject(engine::DiContainer& container) override;
    void Init();
    void PressButtonFloor();
    bool IsAvailable() const { return _isAvailable; }
    bool IsChosen() const { return _Chosen && _Chosen->activeSelf(); }
    std::int32_t FloorNumber() const;
    // "Reach wave {0}": the first wave shown on the floor.
    static std::string LockText(std::int32_t floor);

private:
    void ShowChosen(std::int32_t chosen);

    LobbyManager* _lobbyManager = nullptr;
    bool _isAvailable = false;
    engine::Button* _button = nullptr;
    engine::Event<std::int32_t>::Subscription _floorChosen;
};

}  // namespace game
