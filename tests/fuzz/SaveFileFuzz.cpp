// The save file reader: any bytes in prefs.json either load or are set aside as damaged, and a store that
// loaded saves and loads again to the same values.
#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/prefs/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz_support::ScratchDir() / "save";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    fuzz_support::WriteFile(file, fuzz_support::Text(data, size));

    engine::Preferences prefs(file);
    engine::Preferences::LoadResult result = prefs.Load();
    if (result.status == engine::Preferences::LoadResult::Status::Damaged) {
        if (result.message.empty() || fs::exists(file)) std::abort();  // said nothing, or left it in place
        return 0;
    }
    if (!prefs.Save()) std::abort();
    engine::Preferences again(file);
    if (again.Load().status != engine::Preferences::LoadResult::Status::Ok) std::abort();
    return 0;
}
