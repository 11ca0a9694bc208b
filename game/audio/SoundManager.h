#pragma once
// One named sound of a scene: wraps the sound source on its object, adds a short lockout so a burst of
// identical requests plays once, and a volume fade.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static constexpr float kChatterPlain = 0.05f;
    static constexpr float kChatterPitched = 0.005f;
    static constexpr float kChatterVolume = 0.01f;

    // The source on this object, found when the component is created (or at the first request, for a
    // sound that was hidden then). Without one every request is ignored.
    engine::Ref<engine::AudioSource> Sound;

    float SoundPitch() const;
    bool isPlaying() const;
    float Volume() const;

    // One-shot over whatever plays; with waitEnd only when nothing of this sound plays.
    void PlaySound(bool waitEnd = false, bool withChatter = false);
    // While the sound still plays this only changes the pitch, so a burst never stacks.
    void PlaySoundPitched(float pitch);
    // Sets volume and pitch, plays once, and destroys this sound's object after destrTime s (when > 0).
    void PlaySound(float volume, float destrTime, float pitch);
    void Destr(float destrTime);
    void PlaySoundLoop();
    void StopSound();
    void SetPitch(float pitch);
    void PlayFadeIn();
    void PlayFadeOut();

    bool fading() const { return _fadeVolume; }
    float fadeLevel() const { return _fadeLevel; }
    float chatter() const { return _chatter; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::AudioSource* Source() const;
    bool LockedOut() const { return _chatter > 0; }

    bool _fadeVolume = false;
    float _fadeLevel = 0;
    float _fadeTarget = 0;
    float _soundVolume = 0;
    float _chatter = 0;
};

}  // namespace game
