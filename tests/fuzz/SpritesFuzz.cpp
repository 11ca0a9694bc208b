// The sprite index reader (art/sprites.json), file names and all.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/content/ContentError.h"
#include "engine/render/SpriteLibrary.h"

// Loads a fresh sprite library from scratch content whose index holds the input; a ContentError
// must name its file, and the original index returns when the call ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz_support::ContentCopy();
    fuzz_support::ReplacedFile replaced(dir / "art" / "sprites.json", fuzz_support::Text(data, size));
    engine::SpriteLibrary sprites;
    try {
        sprites.Load(dir);
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
