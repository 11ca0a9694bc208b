/*
 * Keeps voices in a map by handle: StartVoice works out the seconds each has left, Update counts
 * them down and erases the finished ones, and the other voice calls look the handle up and do
 * nothing when it is gone. One-shots end by themselves only through Update.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceHandle SilentAudioBackend::StartVoice(const VoiceStart& start) {
    if (!start.clip || !(start.pitch > 0)) return kNoVoice;
    Voice v;
    // Handles count upwards, so the map's order is also the order of starting.
    v.handle = _next++;
    v.clipName = start.clip->name();
    v.pitch = start.pitch;
    v.gain = start.gain;
    v.loop = start.loop;
    // A 2 s clip at pitch 2 lasts 1 s.
    v.remaining = start.clip->Duration() / start.pitch;
    // An empty clip ends at once, as it would on the device.
    if (v.remaining <= 0 && !v.loop) return kNoVoice;
    _voices.emplace(v.handle, v);
    return v.handle;
}

void SilentAudioBackend::StopVoice(VoiceHandle voice) { _voices.erase(voice); }

void SilentAudioBackend::SetVoiceGain(VoiceHandle voice, float gain) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.gain = gain;
}

bool SilentAudioBackend::IsVoicePlaying(VoiceHandle voice) const { return _voices.count(voice) > 0; }

void SilentAudioBackend::Update(float unscaledDt) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        if (!v.loop) v.remaining -= unscaledDt;
        // The small tolerance absorbs rounding left by repeated subtraction; erase returns the
        // next element, so the loop does not advance twice.
        it = (!v.loop && v.remaining <= 1e-9) ? _voices.erase(it) : std::next(it);
    }
}

std::vector<SilentAudioBackend::Voice> SilentAudioBackend::ActiveVoices() const {
    std::vector<Voice> out;
    for (const auto& [handle, v] : _voices) out.push_back(v);
    return out;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceHandle voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

int SilentAudioBackend::CountRecords(AudioRecordKind kind, const std::string& clipName) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const AudioRecord& r) {
        return r.kind == kind && r.clipName == clipName;
    }));
}

}  // namespace engine
