#include "game/audio/CheckBox.h"

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundDirector.h"

namespace game {

void CheckBox::SetState(bool enabled) {
    if (_ImageCheck) _ImageCheck->gameObject().SetActive(enabled);
}

bool CheckBox::ticked() const { return _ImageCheck && _ImageCheck->gameObject().activeSelf(); }

void CheckBox::PressCheckBox() {
    // Looked up at each press: the box is kept across scenes and each scene has its own sounds.
    _sounds = engine().FindObjectOfType<SoundDirector>();
    CheckBoxEvent.Invoke();
    if (_sounds) _sounds->PlaySound("Sound_PressButton");
    _sounds = nullptr;
}

}  // namespace game
