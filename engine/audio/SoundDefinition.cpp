/*
 * Gives each waveform the lowercase name used in sound files, and "?" for a value outside the
 * enum.
 */
#include "engine/audio/SoundDefinition.h"

namespace engine {

const char* ToString(Waveform wave) {
    switch (wave) {
        case Waveform::Sine: return "sine";
        case Waveform::Square: return "square";
        case Waveform::Triangle: return "triangle";
        case Waveform::Saw: return "saw";
        case Waveform::Noise: return "noise";
    }
    return "?";
}

}  // namespace engine
