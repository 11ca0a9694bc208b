#pragma once
// Opens and closes a panel: shows the animated panel and plays its opening, with a sound, a dimming
// cover, and hides what the panel stands in for (and the reverse on closing).
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

class Window : public engine::Component {
public:
    static constexpr const char* kShowParameter = "show";

    engine::Ref<engine::Animator> Anim;
    engine::Ref<SoundManager> SoundShow;
    engine::Ref<SoundManager> SoundHide;
    // Windows kept across scenes have no sounds of their own: they play these through the scene's
    // sound director when the fields above are empty.
    std::string SoundShowName;
    std::string SoundHideName;
    std::vector<engine::Ref<engine::GameObject>> HidedObjects;
    engine::Ref<engine::GameObject> FadeObj;

    void ShowWindow();
    void HideWindow();
    bool shown() const;

    // The panel's opening: a quick grow past full size and back, on a "show" bool.
    static engine::AnimatorControllerPtr PopController();
    // Gives `panel` the opening animation (on real time) and `host` a window that opens it over `fade`
    // (optional), with the scene's window sounds.
    static Window& Attach(engine::GameObject& host, engine::GameObject& panel, engine::GameObject* fade);

private:
    void PlayNamed(const std::string& name, bool hide);

    // A panel never opened closes without its sound (scenes close their windows as they start).
    bool _open = false;
};

}  // namespace game
