// The template readers: the first byte picks one of content/templates/*.json, the rest replaces it.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/content/ContentError.h"
#include "game/app/GameContent.h"
#include "game/scene/GameTemplates.h"

// Registers the game's templates with one template file replaced by the input, accepting success
// or a ContentError that names a file. The content object is built once and shared by later
// inputs, while the replaced file is restored after each.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* kFiles[] = {"units.json", "gears.json", "backgrounds.json"};
    static const auto content = std::make_unique<game::GameContent>(fuzz_support::ContentCopy());
    // Must come before data[0] is read; a single byte is enough and leaves the chosen file empty.
    if (size == 0) return 0;
    const char* file = kFiles[data[0] % (sizeof(kFiles) / sizeof(kFiles[0]))];
    fuzz_support::ReplacedFile replaced(content->dir() / "templates" / file, fuzz_support::Text(data + 1, size - 1));
    try {
        game::RegisterGameTemplates(*content);
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
