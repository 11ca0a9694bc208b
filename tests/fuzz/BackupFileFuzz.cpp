// The backup reader: any bytes are refused with a reason or accepted; an accepted backup restores into a
// save that loads back to the same values, and its own backup reads back the same again.
#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SaveBackup.h"
#include "game/economy/ProgressBackup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // The content's key, which the corpus was made with.
    engine::SaveBackup::Read read = game::ProgressBackup::Check(fuzz_support::Text(data, size), "CogworkOffice024");
    if (!read.ok) {
        if (read.problem.empty() || !read.values.empty()) std::abort();  // refused without a reason, or half-read
        return 0;
    }
    engine::SaveBackup::Read again = engine::SaveBackup::Parse(engine::SaveBackup::Make(read.values));
    if (!again.ok || again.values != read.values) std::abort();

    const fs::path dir = fuzz_support::ScratchDir() / "backup";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    engine::Preferences save(dir / "prefs.json");
    engine::SaveBackup::Restored restored = engine::SaveBackup::WriteAsSave(read.values, save);
    engine::Preferences loaded(dir / "prefs.json");
    if (restored.ok) {
        if (loaded.Load().status != engine::Preferences::LoadResult::Status::Ok) std::abort();
        if (loaded.AllValues() != read.values) std::abort();
    } else if (restored.message.empty() || fs::exists(dir / "prefs.json")) {
        std::abort();  // failed without a word, or left a file behind
    }
    return 0;
}
