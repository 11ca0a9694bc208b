#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

// Announces the floor the battle has reached, for a few seconds.
class FloorMessage : public engine::Component {
public:
    // Short, so the lane it announces is soon in full view.
    static constexpr float kShowTime = 1.8f;

    engine::Label* _TextFloorName = nullptr;
    engine::Label* _TextCaption = nullptr;
    engine::GameObject* _Vis = nullptr;

    void Init() { CloseMessage(); }
    // `floor` counts from 0; the caption counts from 1.
    void ShowMessage(const std::string& floorName, int floor);
    void CloseMessage();
    bool IsShown() const;

private:
    // Only the latest announcement's timer closes the panel.
    int _shows = 0;
};

}  // namespace game
