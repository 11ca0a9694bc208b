// The definition readers: the first byte picks one of content/defs/*.json, the rest replaces it; loading
// either succeeds or names the file and the field.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/content/ContentError.h"
#include "game/app/GameContent.h"
#include "game/scene/ContentDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* kFiles[] = {"weapons.json", "employees.json", "enemies.json",
                                   "gears.json",   "floors.json",    "levels.json"};
    static const auto content = std::make_unique<game::GameContent>(fuzz_support::ContentCopy());
    if (size == 0) return 0;
    const char* file = kFiles[data[0] % (sizeof(kFiles) / sizeof(kFiles[0]))];
    fuzz_support::ReplacedFile replaced(content->dir() / "defs" / file, fuzz_support::Text(data + 1, size - 1));
    game::ContentDatabase defs(content->sprites(), content->templates());
    try {
        defs.Load(content->dir());
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
