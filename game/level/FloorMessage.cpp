#include "game/level/FloorMessage.h"

#include "engine/ui/Label.h"

namespace game {

void FloorMessage::ShowMessage(const std::string& floorName, int floor) {
    if (_TextFloorName) _TextFloorName->text = floorName;
    if (_TextCaption) _TextCaption->text = "Level " + std::to_string(floor + 1);
    if (_Vis) _Vis->SetActive(true);
    int show = ++_shows;
    // A delayed call rather than a routine: it still fires when this object sits inside the hidden panel.
    Invoke(kShowTime, [this, show] {
        if (show == _shows) CloseMessage();
    });
}

void FloorMessage::CloseMessage() {
    if (_Vis) _Vis->SetActive(false);
}

bool FloorMessage::IsShown() const { return _Vis && _Vis->activeSelf(); }

}  // namespace game
