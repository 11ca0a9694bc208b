#pragma once
// Plays nothing, but keeps time like a device would (a voice lasts its clip's duration / pitch, loops
// until stopped) so game logic asking "is it playing?" behaves the same, and records every request.
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        VoiceHandle handle = kNoVoice;
        std::string clipName;
        float pitch = 1;
        float gain = 1;
        bool loop = false;
        double remaining = 0;  // seconds; unused while looping
    };

    std::string Name() const override { return "silent"; }
    VoiceHandle StartVoice(const VoiceStart& start) override;
    void StopVoice(VoiceHandle voice) override;
    void SetVoiceGain(VoiceHandle voice, float gain) override;
    bool IsVoicePlaying(VoiceHandle voice) const override;
    void Update(float unscaledDt) override;
    void Note(const AudioRecord& record) override { records.push_back(record); }

    // Voices still sounding, oldest first.
    std::vector<Voice> ActiveVoices() const;
    const Voice* FindVoice(VoiceHandle voice) const;
    int CountRecords(AudioRecordKind kind, const std::string& clipName) const;

    std::vector<AudioRecord> records;

private:
    std::map<VoiceHandle, Voice> _voices;
    VoiceHandle _next = 1;
};

}  // namespace engine
