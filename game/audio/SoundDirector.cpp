#include "game/audio/SoundDirector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"

namespace game {

void SoundDirector::Awake() { CollectSounds(); }

void SoundDirector::CollectSounds() {
    std::vector<SoundManager*> found;
    for (auto* child : gameObject().transform().children()) {
        auto inChild = child->gameObject().GetComponentsInChildren<SoundManager>(true);
        found.insert(found.end(), inChild.begin(), inChild.end());
    }
    Sounds = std::move(found);
    for (SoundManager* s : Sounds) {
        auto& listed = s->_listedBy;
        bool known = std::any_of(listed.begin(), listed.end(), [this](const auto& d) { return d.Get() == this; });
        if (!known) listed.emplace_back(this);
    }
}

void SoundDirector::Forget(const SoundManager& sound) {
    Sounds.erase(std::remove(Sounds.begin(), Sounds.end(), &sound), Sounds.end());
}

SoundManager* SoundDirector::GetSound(const std::string& soundName) const {
    for (SoundManager* s : Sounds)
        if (s->gameObject().name() == soundName) return s;
    return nullptr;
}

SoundManager* SoundDirector::PlaySound(const std::string& soundName, bool loop, bool waitEnd) {
    SoundManager* sound = GetSound(soundName);
    if (!sound) return nullptr;
    if (loop)
        sound->PlaySoundLoop();
    else
        sound->PlaySound(waitEnd, false);
    return sound;
}

SoundManager* SoundDirector::PlaySoundPitched(const std::string& soundName, float pitch) {
    SoundManager* sound = GetSound(soundName);
    if (sound) sound->PlaySoundPitched(pitch);
    return sound;
}

void SoundDirector::StopSound(const std::string& soundName) {
    if (SoundManager* sound = GetSound(soundName)) sound->StopSound();
}

SoundDirector& SoundDirector::BuildFromDefinitions(engine::GameObject& directorObject,
                                                   const engine::SoundLibrary& library) {
    for (const engine::SoundDefinition& d : library.definitions()) {
        engine::GameObject& child = directorObject.CreateChild(d.name);
        child.AddComponent<engine::AudioSource>(library.Clip(d.name), d.volume, d.loop, d.group);
        child.AddComponent<SoundManager>();
    }
    if (auto* existing = directorObject.GetComponent<SoundDirector>()) {
        existing->CollectSounds();
        return *existing;
    }
    return directorObject.AddComponent<SoundDirector>();
}

}  // namespace game
