#pragma once
// The floor number on the "Play" screen ("FLOOR {0}" and the floor's name), stepped between 1 and the
// highest floor reached, with a button to the "Floors" screen. Each step is the floor the next battle
// begins on, kept in the save.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Label;
}

namespace game {

class LobbyManager;

class FloorSelector : public engine::Component {
public:
    engine::GameObject* _Vis = nullptr;
    engine::Label* _TextFloor = nullptr;
    engine::Label* _TextFloorName = nullptr;  // may be left empty
    // The floors' names in building order: floor N is entry N - 1.
    std::vector<std::string> _FloorNames;
    // The chosen floor once set up; 1 before.
    std::int32_t SelectedFloor = 1;

    void Inject(engine::DiContainer& container) override;
    void Init();
    // Shows `id` without limiting or storing it (a floor card stores its own choice first).
    void SetFloor(std::int32_t id);
    void PressButtonFloorDown();
    void PressButtonFloorUp();
    void PressButtonOpenFloorScreen();
    std::int32_t MaxFloor() const { return _maxFloor; }

protected:
    // The scene sets the selector up itself: nothing else in the lobby does.
    void Awake() override;

private:
    void Load();
    void UpdateUI();
    void Step(std::int32_t floor);

    std::int32_t _maxFloor = 1;
    LobbyManager* _lobbyManager = nullptr;
    engine::Event<std::int32_t>::Subscription _floorChosen;
};

}  // namespace game
