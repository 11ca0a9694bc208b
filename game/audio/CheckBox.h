#pragma once
// A switch drawn as a box with a tick. Pressing it only tells its listener (CheckBoxEvent) and clicks;
// the listener decides the new state and shows it through SetState.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
}

namespace game {

class SoundDirector;

class CheckBox : public engine::Component {
public:
    engine::Event<> CheckBoxEvent;
    engine::Image* _ImageCheck = nullptr;

    void Init(bool enabled) { SetState(enabled); }
    void SetState(bool enabled);
    bool ticked() const;
    void PressCheckBox();

protected:
    void OnDestroy() override { CheckBoxEvent.Clear(); }

private:
    SoundDirector* _sounds = nullptr;
};

}  // namespace game
