#pragma once
// Renders a sound definition into a mono clip. Deterministic: the same definition always gives the
// same samples (noise is seeded from the sound's name), so tests and replays hear the same thing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"

namespace engine {

class SoundSynth {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // Mixes get scaled down to this peak when they would go over it.
    static constexpr float kMaxPeak = 0.95f;

    static AudioClip Render(const SoundDefinition& definition, int sampleRate = kDefaultSampleRate);
    // The same clip, its samples rendered on first use: its length is known without rendering.
    static AudioClip RenderLazily(const SoundDefinition& definition, int sampleRate = kDefaultSampleRate);
    static std::vector<float> RenderSamples(const SoundDefinition& definition, int sampleRate);
    static std::size_t Frames(const SoundDefinition& definition, int sampleRate);
    // The clip's length in seconds: `length` when set, else the end of the last layer.
    static double Length(const SoundDefinition& definition);
    // The envelope's level `t` seconds into a layer of `duration` seconds.
    static float EnvelopeLevel(const Envelope& envelope, double duration, double t);
};

}  // namespace engine
