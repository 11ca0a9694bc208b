#pragma once
// How a sound is made, as authored in content/sounds/*.json: layers of simple oscillators, each with
// its own pitch sweep, envelope and modulation, mixed into one clip. Note sequences in the file are
// expanded into layers when it is read.
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    // Seconds, all inside the layer's duration (scaled down together when they do not fit).
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;  // level, 0..1
    float release = 0.02f;
};

struct Modulation {
    float rate = 0;   // Hz
    float depth = 0;  // vibrato: semitones; tremolo: 0..1 of the level
};

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float freq = 0;     // Hz at the start; unused by noise
    float freqEnd = 0;  // Hz at the end, reached exponentially; equal to freq when not swept
    double start = 0;   // seconds from the start of the clip
    double duration = 0;
    Envelope envelope;
    float volume = 1;
    Modulation vibrato;
    Modulation tremolo;
    float lowpass = 0;  // Hz at the start, 0 = unfiltered
    float lowpassEnd = 0;
    float highpass = 0;  // Hz at the start, 0 = unfiltered; thins clicks and noise
    float highpassEnd = 0;
    float duty = 0.5f;  // square waves: the high part of each period
};

struct SoundDefinition {
    std::string name;
    std::string group = "Sound";
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // music: starts by itself when its scene wakes
    double length = 0;         // seconds; 0 = up to the end of the last layer; a loop's seam
    std::vector<SoundLayer> layers;
};

struct SoundDefinitionSet {
    int sampleRate = 44100;
    std::vector<SoundDefinition> sounds;
};

const char* ToString(Waveform wave);

}  // namespace engine
