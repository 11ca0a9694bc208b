#pragma once
// "Back up progress" and "Restore progress": the whole save in one file a player carries to a new phone or
// keeps against a browser that clears its storage. The values go as stored, still encrypted; a restore
// checks the whole file (and that it was made with this game's key) before it changes anything.
#include <filesystem>
#include <string>

#include "engine/prefs/SaveBackup.h"

namespace engine {
class Preferences;
}

namespace game {

class ProgressBackup {
public:
    // The name a backup file gets by default.
    static constexpr const char* kFileName = "cogwork-office-progress.json";

    // The backup text of what the store holds now.
    static std::string Make(const engine::Preferences& store);
    // The parse of a backup, refused too when its values were not written with the key `key16` (another
    // build's or another game's save would read back as nothing but defaults).
    static engine::SaveBackup::Read Check(const std::string& text, const std::string& key16);
    // Empty when the values' texts were written with key16, else why the backup is not this game's.
    static std::string KeyProblem(const engine::Preferences::Values& values, const std::string& key16);
    // Checks text and, when it is good, makes it the store's save (the replaced file kept beside it).
    static engine::SaveBackup::Restored Restore(const std::string& text, const std::string& key16,
                                                engine::Preferences& store);
};

}  // namespace game
