#pragma once
// A sound definition file that cannot be used: the message names the file and the field path, e.g.
// `content/sounds/sounds.json: sounds[3].layers[0].wave: unknown waveform "sqare"`. It is a content error
// like any other, so the game reports it the same way.
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

class SoundDefinitionError : public ContentError {
public:
    using ContentError::ContentError;
};

}  // namespace engine
