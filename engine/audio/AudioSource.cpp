/*
 * Holds one sound's settings and passes requests to play, stop or change them to the audio system,
 * which keeps the voices. A play request needs a clip and an enabled source; enabling may start
 * playback by itself, while disabling or destroying releases the voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/RunningEngine.h"

namespace engine {

// A volume that is NaN or infinite becomes 1; others are clamped, so 1.5 gives 1.
AudioSource::AudioSource(std::shared_ptr<const AudioClip> clip, float volume, bool loop, std::string outputGroup,
                         bool playOnAwake)
    : _clip(std::move(clip)),
      _volume(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f),
      _loop(loop),
      _playOnAwake(playOnAwake),
      _outputGroup(std::move(outputGroup)) {}

const std::string& AudioSource::clipName() const {
    static const std::string kNone;
    return _clip ? _clip->name() : kNone;
}

// Clamping comes before the comparison, so asking for 1.5 on a source already at 1 notifies
// nobody.
void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == _volume) return;
    _volume = clamped;
    engine().audio().OnVolumeChanged(*this);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch == _pitch) return;
    _pitch = pitch;
    engine().audio().OnPitchChanged(*this);
}

// Like the engines the game was designed on, a disabled or hidden source does not play.
bool AudioSource::CanPlay() const { return _clip && isActiveAndEnabled(); }

void AudioSource::PlayOneShot() {
    if (CanPlay()) engine().audio().PlayOneShot(*this);
}

void AudioSource::Play() {
    if (CanPlay()) engine().audio().Play(*this);
}

void AudioSource::Stop() { engine().audio().Stop(*this); }

bool AudioSource::isPlaying() const { return engine().audio().IsPlaying(*this); }

// Play starts from the beginning, so music restarts whenever its source is enabled again.
void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { engine().audio().Release(*this); }

void AudioSource::OnDestroy() { engine().audio().Release(*this); }

}  // namespace engine
