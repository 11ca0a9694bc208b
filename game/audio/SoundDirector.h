#pragma once
// The scene's sounds by name: its child objects carry one SoundManager each, named after the sound
// ("Sound_Tick", ...). Look-ups take the first sound in hierarchy order whose object name matches
// exactly, case included.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SoundLibrary;
}  // namespace engine

namespace game {

class SoundManager;

class SoundDirector : public engine::Component {
public:
    // Collected when the director is created: every SoundManager below it, hidden ones included.
    // Sounds added later are not found; a destroyed one reads as empty and is skipped.
    std::vector<engine::Ref<SoundManager>> Sounds;

    // nullptr, and nothing plays, for a name no sound has. With loop the source's continuous playback
    // starts over; otherwise a plain one-shot.
    SoundManager* PlaySound(const std::string& soundName, bool loop = false, bool waitEnd = false);
    SoundManager* PlaySoundPitched(const std::string& soundName, float pitch);
    void StopSound(const std::string& soundName);
    SoundManager* GetSound(const std::string& soundName) const;

    // Makes one child per definition (named after it, with its source and manager) under
    // `directorObject`, then the director itself, which lists them. An existing director lists anew.
    static SoundDirector& BuildFromDefinitions(engine::GameObject& directorObject,
                                               const engine::SoundLibrary& library);

protected:
    void Awake() override;

private:
    void CollectSounds();
};

}  // namespace game
