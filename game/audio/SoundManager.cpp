#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/SoundDirector.h"

namespace game {

void SoundManager::Awake() {
    Sound = GetComponent<engine::AudioSource>();
    _soundVolume = Sound ? Sound->volume() : 0.0f;
}

void SoundManager::Update() {
    float dt = time().deltaTime;
    if (_fadeVolume) {
        _fadeLevel += (_fadeTarget - _fadeLevel) * std::clamp(0.5f * dt, 0.0f, 1.0f);
        if (Sound) Sound->SetVolume(_fadeLevel);
    }
    if (_chatter > 0) _chatter -= dt;
}

void SoundManager::OnDestroy() {
    for (auto& director : _listedBy)
        if (SoundDirector* d = director.Get()) d->Forget(*this);
    _listedBy.clear();
}

float SoundManager::SoundPitch() const { return Sound ? Sound->pitch() : 1.0f; }

bool SoundManager::isPlaying() const { return Sound && Sound->isPlaying(); }

float SoundManager::Volume() const { return Sound ? Sound->volume() : 0.0f; }

void SoundManager::PlaySound(bool waitEnd, bool withChatter) {
    if (_chatter > 0 || !Sound) return;
    if (!waitEnd || !Sound->isPlaying()) Sound->PlayOneShot();
    if (withChatter) _chatter = kChatterPlain;
}

void SoundManager::PlaySoundPitched(float pitch) {
    if (_chatter > 0 || !Sound) return;
    _chatter = kChatterPitched;
    Sound->SetPitch(pitch);
    if (!Sound->isPlaying()) Sound->PlayOneShot();
}

void SoundManager::PlaySound(float volume, float destrTime, float pitch) {
    if (_chatter > 0 || !Sound) return;
    _chatter = kChatterVolume;
    Sound->SetVolume(volume);
    Sound->SetPitch(pitch);
    Sound->PlayOneShot();
    if (destrTime > 0) Destr(destrTime);
}

void SoundManager::Destr(float destrTime) { scene().Destroy(gameObject(), destrTime); }

void SoundManager::PlaySoundLoop() {
    if (Sound) Sound->Play();
}

void SoundManager::StopSound() {
    if (Sound) Sound->Stop();
}

void SoundManager::SetPitch(float pitch) {
    if (Sound) Sound->SetPitch(pitch);
}

void SoundManager::PlayFadeIn() {
    _fadeLevel = 0;
    _fadeTarget = _soundVolume;
    _fadeVolume = true;
    PlaySoundLoop();
}

void SoundManager::PlayFadeOut() {
    _fadeLevel = Volume();
    _fadeTarget = 0;
    _fadeVolume = true;
}

}  // namespace game
