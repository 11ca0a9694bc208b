#pragma once
// Reads and validates sound definitions. Every field is checked (type, range, known names, no unknown
// keys, so a typo is caught rather than silently ignored); the first fault throws SoundDefinitionError.
#include <string>

#include "engine/audio/SoundDefinition.h"
#include "engine/audio/SoundDefinitionError.h"

namespace engine {

class SoundDefinitionParser {
public:
    static SoundDefinitionSet ParseFile(const std::string& path);
    // `fileName` only labels the messages.
    static SoundDefinitionSet ParseText(const std::string& text, const std::string& fileName);
};

}  // namespace engine
