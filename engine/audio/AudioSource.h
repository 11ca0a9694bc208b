#pragma once
// Plays one clip: as overlapping one-shots, or as one continuous (restartable, optionally looping)
// playback. SDL_mixer cannot bend pitch on a playing channel, so a pitch change reaches the next play.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = false,
                         std::string outputGroup = "Sound", bool playOnAwake = false);

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    const std::string& clipName() const;
    // Takes effect at the next play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    // Clamped to [0, 1]; reaches the voices already playing.
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::string& outputGroup() const { return _outputGroup; }
    void SetOutputGroup(std::string group) { _outputGroup = std::move(group); }
    // Starts the continuous playback each time the source is enabled (music).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Plays the clip once more, over whatever this source already plays.
    void PlayOneShot();
    // Starts the continuous playback from the beginning (looping if the loop flag is set).
    void Play();
    // Stops everything this source plays, one-shots included.
    void Stop();
    // True while any of this source's voices still sounds.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    std::string _outputGroup = "Sound";
};

}  // namespace engine
