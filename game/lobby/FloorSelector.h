#pragma once
// The floor number on the "Play" screen ("FLOOR {0}"), stepped between 1 and the highest floor reached,
// with a button to the "Floors" screen. The number stays in the lobby: the battle's floors follow its level.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class LobbyManager;

class FloorSelector : public engine::Component {
public:
    static constexpr const char* kMaxFloorKey = "current_floor_id";

    engine::GameObject* _Vis = nullptr;
    engine::Label* _TextFloor = nullptr;
    // The lobby opens on floor 1, the first floor of every level.
    std::int32_t SelectedFloor = 1;

    void Inject(engine::DiContainer& container) override;
    void Init();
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
    std::int32_t Limited(std::int32_t floor) const;

    std::int32_t _maxFloor = 1;
    LobbyManager* _lobbyManager = nullptr;
};

}  // namespace game
