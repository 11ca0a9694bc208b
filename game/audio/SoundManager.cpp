/*
 * Plays, pitches, fades and stops the audio source on its own object. The one-shot methods first
 * check the lockout timer, which Update counts down, and most restart it. Looping, stopping and
 * fading ignore the lockout. A fade method only sets a level and a target; Update then moves the
 * volume a little each frame.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void SoundManager::Awake() {
    Sound = GetComponent<engine::AudioSource>();
    // The volume set on the source at this moment is what PlayFadeIn later rises to.
    _soundVolume = Sound ? Sound->volume() : 0.0f;
}

void SoundManager::Update() {
    float dt = time().deltaTime;
    // While the flag is set the level is written every frame, replacing a volume set elsewhere.
    // With dt 0.02 each step covers 0.01 of the gap, so from 0 towards 1 it goes 0.01, then
    // 0.0199. The clamp stops a very long frame from overshooting the target.
    if (_fadeVolume) {
        // An exponential approach that never switches itself off.
        _fadeLevel += (_fadeTarget - _fadeLevel) * std::clamp(0.5f * dt, 0.0f, 1.0f);
        if (engine::AudioSource* source = Source()) source->SetVolume(_fadeLevel);
    }
    // From 0.05 with frames of 0.02 s, the lockout ends on the third update.
    if (_chatter > 0) _chatter -= dt;
}

engine::AudioSource* SoundManager::Source() const {
    if (engine::AudioSource* source = Sound.Get()) return source;
    return GetComponent<engine::AudioSource>();
}

float SoundManager::SoundPitch() const {
    engine::AudioSource* source = Source();
    return source ? source->pitch() : 1.0f;
}

bool SoundManager::isPlaying() const {
    engine::AudioSource* source = Source();
    return source && source->isPlaying();
}

float SoundManager::Volume() const {
    engine::AudioSource* source = Source();
    return source ? source->volume() : 0.0f;
}

void SoundManager::PlaySound(bool waitEnd, bool withChatter) {
    engine::AudioSource* source = Source();
    if (LockedOut() || !source) return;
    if (!waitEnd || !source->isPlaying()) source->PlayOneShot();
    if (withChatter) _chatter = kChatterPlain;
}

void SoundManager::PlaySoundPitched(float pitch) {
    engine::AudioSource* source = Source();
    if (LockedOut() || !source) return;
    // The lockout restarts even when the sound is still playing and only its pitch changes.
    _chatter = kChatterPitched;
    source->SetPitch(pitch);
    if (!source->isPlaying()) source->PlayOneShot();
}

void SoundManager::PlaySound(float volume, float destrTime, float pitch) {
    engine::AudioSource* source = Source();
    if (LockedOut() || !source) return;
    _chatter = kChatterVolume;
    // Volume and pitch stay on the source afterwards; they are not restored when the shot ends.
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->PlayOneShot();
    if (destrTime > 0) Destr(destrTime);
}

void SoundManager::Destr(float destrTime) { scene().Destroy(gameObject(), destrTime); }

void SoundManager::PlaySoundLoop() {
    if (engine::AudioSource* source = Source()) source->Play();
}

void SoundManager::StopSound() {
    if (engine::AudioSource* source = Source()) source->Stop();
}

void SoundManager::SetPitch(float pitch) {
    if (engine::AudioSource* source = Source()) source->SetPitch(pitch);
}

void SoundManager::PlayFadeIn() {
    _fadeLevel = 0;
    _fadeTarget = _soundVolume;
    _fadeVolume = true;
    // From silence at once, rather than a frame at full volume before the first fade step.
    if (engine::AudioSource* source = Source()) source->SetVolume(_fadeLevel);
    PlaySoundLoop();
}

void SoundManager::PlayFadeOut() {
    // Starts from the current volume, so interrupting a fade-in causes no jump. The source is not
    // stopped at the end.
    _fadeLevel = Volume();
    _fadeTarget = 0;
    _fadeVolume = true;
}

}  // namespace game
