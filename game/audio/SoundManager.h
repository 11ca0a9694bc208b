#pragma once
// One named sound of a scene: wraps the sound source on its object, adds a short lockout so a burst of
// identical requests plays once, and a volume fade.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SoundDirector;

class SoundManager : public engine::Component {
public:
    static constexpr float kChatterPlain = 0.05f;
    static constexpr float kChatterPitched = 0.005f;
    static constexpr float kChatterVolume = 0.01f;

    // The source on this object, found when the component is created; nullptr when it has none, and
    // then every request is ignored.
    engine::AudioSource* Sound = nullptr;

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
    float chatter() const { return _chatter; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class SoundDirector;

    bool _fadeVolume = false;
    float _fadeLevel = 0;
    float _fadeTarget = 0;
    float _soundVolume = 0;
    float _chatter = 0;
    // Directors that listed this sound; they forget it when it goes, so their lists never dangle.
    std::vector<engine::Ref<SoundDirector>> _listedBy;
};

}  // namespace game
