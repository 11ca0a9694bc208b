// The sound definition reader.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/audio/SoundDefinitionError.h"
#include "engine/audio/SoundDefinitionParser.h"

// Parses the raw input as sound definitions; a SoundDefinitionError is an accepted outcome
// provided it names a file, and an empty name aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::SoundDefinitionParser::ParseText(fuzz_support::Text(data, size), "sounds/fuzz.json");
    } catch (const engine::SoundDefinitionError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
