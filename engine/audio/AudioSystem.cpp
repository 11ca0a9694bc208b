/*
 * Turns the requests of sound sources into backend voices and remembers, by source id, which
 * voices a source still has. A request is noted with the backend before its voices are started,
 * stopped or given a new gain. Finished voices are pruned in Update, IsPlaying and Release. Volume
 * and group are kept beside the voices, so a mixer change can recompute gains without reaching the
 * sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    // The listener captures this object's address, which holds because the class can be neither
    // copied nor assigned.
    _mixer.SetChangeListener([this] { RefreshGains(); });
}

AudioSystem::~AudioSystem() {
    // Runs before the members are destroyed, so the backend still exists to stop the voices.
    for (auto& [id, voices] : _sources) StopVoices(voices);
}

std::unique_ptr<AudioSystem> AudioSystem::OpenDevice(std::function<void(const std::string&)> message) {
    if (!message) message = [](const std::string& text) { std::cerr << "cogwork: " << text << '\n'; };
    return std::make_unique<AudioSystem>(SdlAudioBackend::Open(message));
}

SilentAudioBackend* AudioSystem::silentBackend() const {
    return dynamic_cast<SilentAudioBackend*>(_backend.get());
}

float AudioSystem::PlaybackPitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    // For example, 1.234 plays as 1.23 and 5 as 3; zero and negative pitches become 0.1.
    return std::round(std::clamp(pitch, 0.1f, 3.0f) * 100.0f) / 100.0f;
}

float AudioSystem::EffectiveGain(const AudioSource& source) const {
    return source.volume() * _mixer.GroupGain(source.outputGroup());
}

void AudioSystem::Update(float unscaledDt) {
    _time += unscaledDt;
    _backend->Update(unscaledDt);
    for (auto it = _sources.begin(); it != _sources.end();) {
        Prune(it->second);
        bool idle = it->second.oneShots.empty() && it->second.continuous == kNoVoice;
        // Entries without voices are dropped, so the map does not keep growing with sources that
        // have fallen silent. erase returns the next iterator, as the erased one is no longer
        // valid.
        it = idle ? _sources.erase(it) : std::next(it);
    }
}

VoiceHandle AudioSystem::Start(const AudioSource& source, bool loop) {
    VoiceStart start;
    start.clip = source.clip();
    start.pitch = PlaybackPitch(source.pitch());
    start.gain = EffectiveGain(source);
    start.loop = loop;
    return _backend->StartVoice(start);
}

void AudioSystem::Note(AudioRecordKind kind, const AudioSource& source) {
    AudioRecord r;
    r.kind = kind;
    r.clipName = source.clipName();
    r.sourceId = source.Id();
    r.volume = source.volume();
    // The pitch as the source holds it, not the clamped and rounded one its voice plays.
    r.pitch = source.pitch();
    r.time = _time;
    r.loop = kind == AudioRecordKind::Play && source.loop();
    _backend->Note(r);
}

void AudioSystem::PlayOneShot(const AudioSource& source) {
    // Noted before the start, so the request is recorded even when no voice can be had.
    Note(AudioRecordKind::OneShot, source);
    VoiceHandle v = Start(source, false);
    if (v == kNoVoice) return;
    SourceVoices& voices = _sources[source.Id()];
    voices.volume = source.volume();
    voices.group = source.outputGroup();
    voices.oneShots.push_back(v);
}

void AudioSystem::Play(const AudioSource& source) {
    Note(AudioRecordKind::Play, source);
    SourceVoices& voices = _sources[source.Id()];
    // A source has at most one continuous voice, so the old one is stopped before its handle is
    // overwritten. One-shots play on.
    if (voices.continuous != kNoVoice) _backend->StopVoice(voices.continuous);
    voices.volume = source.volume();
    voices.group = source.outputGroup();
    // If the start fails this stays kNoVoice, and an entry with no one-shots either is removed by
    // the next Update.
    voices.continuous = Start(source, source.loop());
}

void AudioSystem::Stop(const AudioSource& source) {
    Note(AudioRecordKind::Stop, source);
    if (auto it = _sources.find(source.Id()); it != _sources.end()) {
        StopVoices(it->second);
        _sources.erase(it);
    }
}

void AudioSystem::Release(const AudioSource& source) {
    auto it = _sources.find(source.Id());
    if (it == _sources.end()) return;
    // Pruned first so that a Stop is noted only if something was still sounding. A second call, as
    // when a disabled source is then destroyed, finds no entry and notes nothing.
    Prune(it->second);
    if (!it->second.oneShots.empty() || it->second.continuous != kNoVoice) Note(AudioRecordKind::Stop, source);
    StopVoices(it->second);
    _sources.erase(it);
}

bool AudioSystem::IsPlaying(const AudioSource& source) {
    auto it = _sources.find(source.Id());
    if (it == _sources.end()) return false;
    // Asks the backend now instead of relying on the last Update, so a voice that has just ended
    // no longer counts.
    Prune(it->second);
    return !it->second.oneShots.empty() || it->second.continuous != kNoVoice;
}

void AudioSystem::OnVolumeChanged(const AudioSource& source) {
    Note(AudioRecordKind::Volume, source);
    auto it = _sources.find(source.Id());
    if (it == _sources.end()) return;
    // Stored again so that a later mixer change starts from the current volume and group.
    it->second.volume = source.volume();
    it->second.group = source.outputGroup();
    float gain = EffectiveGain(source);
    for (VoiceHandle v : it->second.oneShots) _backend->SetVoiceGain(v, gain);
    if (it->second.continuous != kNoVoice) _backend->SetVoiceGain(it->second.continuous, gain);
}

// Only noted: playing voices keep their pitch, and the next Start reads the new one.
void AudioSystem::OnPitchChanged(const AudioSource& source) { Note(AudioRecordKind::Pitch, source); }

void AudioSystem::StopVoices(SourceVoices& voices) {
    for (VoiceHandle v : voices.oneShots) _backend->StopVoice(v);
    if (voices.continuous != kNoVoice) _backend->StopVoice(voices.continuous);
    voices.oneShots.clear();
    voices.continuous = kNoVoice;
}

void AudioSystem::Prune(SourceVoices& voices) {
    auto& shots = voices.oneShots;
    shots.erase(std::remove_if(shots.begin(), shots.end(), [&](VoiceHandle v) { return !_backend->IsVoicePlaying(v); }),
                shots.end());
    if (voices.continuous != kNoVoice && !_backend->IsVoicePlaying(voices.continuous)) voices.continuous = kNoVoice;
}

void AudioSystem::RefreshGains() {
    for (auto& [id, voices] : _sources) {
        // Same product as EffectiveGain, but from the stored values: volume 0.5 in a group at -20
        // dB gives 0.5 * 0.1 = 0.05.
        float gain = voices.volume * _mixer.GroupGain(voices.group);
        for (VoiceHandle v : voices.oneShots) _backend->SetVoiceGain(v, gain);
        if (voices.continuous != kNoVoice) _backend->SetVoiceGain(voices.continuous, gain);
    }
}

}  // namespace engine
