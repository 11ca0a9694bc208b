#pragma once
// A sound definition file that cannot be used: the message names the file and the field path, e.g.
// `content/sounds/sounds.json: sounds[3].layers[0].wave: unknown waveform "sqare"`.
#include <stdexcept>
#include <string>

namespace engine {

class SoundDefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
