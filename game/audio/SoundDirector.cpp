/*
 * Finds a scene's sounds by object name and passes play and stop requests to their managers. The
 * list is filled by CollectSounds, from Awake or when BuildFromDefinitions reuses a director, and
 * look-ups search only that list. An unknown name does nothing.
 */
#include "game/audio/SoundDirector.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"

namespace game {

void SoundDirector::Awake() { CollectSounds(); }

void SoundDirector::CollectSounds() {
    // Cleared first, so collecting again does not list a sound twice.
    Sounds.clear();
    for (auto* child : gameObject().transform().children())
        for (SoundManager* sound : child->gameObject().GetComponentsInChildren<SoundManager>(true))
            Sounds.emplace_back(sound);
}

SoundManager* SoundDirector::GetSound(const std::string& soundName) const {
    for (const auto& ref : Sounds)
        if (SoundManager* sound = ref.Get(); sound && sound->gameObject().name() == soundName) return sound;
    return nullptr;
}

// A returned manager means the name was found, not that anything was heard: its lockout or waitEnd
// may have dropped the request. waitEnd has no effect together with loop.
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
        child.AddComponent<engine::AudioSource>(library.Clip(d.name), d.volume, d.loop, d.group, d.playOnAwake);
        // Added after the source, so the manager can find it and note its volume on waking.
        child.AddComponent<SoundManager>();
    }
    // An existing director has already collected, so it must list the new children explicitly; a
    // new one is added last and collects them as it wakes.
    if (auto* existing = directorObject.GetComponent<SoundDirector>()) {
        existing->CollectSounds();
        return *existing;
    }
    return directorObject.AddComponent<SoundDirector>();
}

}  // namespace game
