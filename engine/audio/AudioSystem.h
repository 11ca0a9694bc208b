#pragma once
// Audio output of the application: a backend (the sound device or the silent recorder), the mixer, and
// the voices each sound source has started. Sources reach it as engine().audio().
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSource;
class SilentAudioBackend;

class AudioSystem {
public:
    // Silent: what headless runs and tests use.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The sound device through SDL_mixer, or the silent backend when no device opens (one line goes to
    // `message`, stderr by default).
    static std::unique_ptr<AudioSystem> OpenDevice(std::function<void(const std::string&)> message = {});

    AudioBackend& backend() { return *_backend; }
    // The recorder, when that is the backend in use.
    SilentAudioBackend* silentBackend() const;
    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }
    bool SetFloat(const std::string& parameter, float decibels) { return _mixer.SetFloat(parameter, decibels); }
    bool GetFloat(const std::string& parameter, float& decibels) const {
        return _mixer.GetFloat(parameter, decibels);
    }

    // Called once per frame after the updates.
    void Update(float unscaledDt);
    double time() const { return _time; }

    // Requests of the sources.
    void PlayOneShot(const AudioSource& source);
    void Play(const AudioSource& source);
    void Stop(const AudioSource& source);
    // Ends the source's voices without a request of its own (the source was disabled or destroyed).
    void Release(const AudioSource& source);
    bool IsPlaying(const AudioSource& source);
    void OnVolumeChanged(const AudioSource& source);
    void OnPitchChanged(const AudioSource& source);
    // Gain a voice of this source gets now: its volume times its group's gain.
    float EffectiveGain(const AudioSource& source) const;

    // Pitch as voices play it: clamped to [0.1, 3] and rounded to hundredths (resampled chunks are
    // cached per hundredth).
    static float PlaybackPitch(float pitch);

private:
    struct SourceVoices {
        std::vector<VoiceHandle> oneShots;
        VoiceHandle continuous = kNoVoice;
        float volume = 1;
        std::string group;
    };

    VoiceHandle Start(const AudioSource& source, bool loop);
    void Note(AudioRecordKind kind, const AudioSource& source);
    void StopVoices(SourceVoices& voices);
    void Prune(SourceVoices& voices);
    void RefreshGains();

    std::unique_ptr<AudioBackend> _backend;
    AudioMixer _mixer;
    std::unordered_map<ObjectId, SourceVoices> _sources;
    double _time = 0;
};

}  // namespace engine
