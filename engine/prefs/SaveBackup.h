#pragma once
// A backup of the save: the values exactly as stored (the game's are encrypted), a format name and version,
// and a checksum over the values, in one JSON file a player can carry to another device.
//   {"format": "cogwork-office-backup", "version": 1, "checksum": "<sha-256 hex>", "values": {...}}
// A restore reads and checks the whole file before it changes anything.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"

namespace engine {

class SaveBackup {
public:
    static constexpr const char* kFormat = "cogwork-office-backup";
    static constexpr int kVersion = 1;
    // A backup holds one save, which is at most this large.
    static constexpr std::uintmax_t kMaxFileBytes = Preferences::kMaxFileBytes + 4096;

    // The backup text of these values.
    static std::string Make(const Preferences::Values& values);

    struct Read {
        bool ok = false;
        std::string problem;  // when not ok: why the file is refused, one line
        Preferences::Values values;
    };
    // Checks everything: JSON, format, version (a newer one is refused), checksum, every value's kind.
    static Read Parse(const std::string& text);
    // Reads a file (its size checked first) and parses it.
    static Read Load(const std::filesystem::path& file);

    struct Restored {
        bool ok = false;
        std::string message;           // what was done, or why nothing was
        std::filesystem::path keptAs;  // where the replaced save was kept; empty when there was none
    };
    // Puts values into store and writes it, first keeping a copy of the save file it replaces beside it
    // (prefs.json.before-restore, .1, .2, ...). Nothing is changed when the copy or the write fails.
    static Restored WriteAsSave(const Preferences::Values& values, Preferences& store);
};

}  // namespace engine
