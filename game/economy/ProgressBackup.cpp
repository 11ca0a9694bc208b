/*
 * Moves the whole save to and from backup text through engine::SaveBackup, leaving the values
 * encrypted. Restore runs Check, which parses the text and then has KeyProblem test whether its
 * string values open with the caller's key; WriteAsSave gets the store only when both pass.
 */
#include "game/economy/ProgressBackup.h"

#include <variant>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/prefs/Preferences.h"

namespace game {

namespace {

bool DecryptsWith(const std::string& stored, const std::string& key16) {
    auto bytes = engine::Base64::Decode(stored);
    std::vector<uint8_t> key(key16.begin(), key16.end());
    return bytes && engine::Aes128Cbc::Decrypt(key, *bytes).has_value();
}

}  // namespace

std::string ProgressBackup::Make(const engine::Preferences& store) {
    return engine::SaveBackup::Make(store.AllValues());
}

engine::SaveBackup::Read ProgressBackup::Check(const std::string& text, const std::string& key16) {
    engine::SaveBackup::Read read = engine::SaveBackup::Parse(text);
    if (!read.ok) return read;
    read.problem = KeyProblem(read.values, key16);
    if (!read.problem.empty()) {
        read.ok = false;
        // A refused read carries no values, so a caller that overlooks ok finds nothing to write.
        read.values.clear();
    }
    return read;
}

std::string ProgressBackup::KeyProblem(const engine::Preferences::Values& values, const std::string& key16) {
    // Every text value of ours is encrypted; if none opens with our key the save is someone else's.
    int texts = 0, ours = 0;
    for (const auto& entry : values) {
        const auto* text = std::get_if<std::string>(&entry.second);
        if (!text) continue;
        ++texts;
        if (DecryptsWith(*text, key16)) ++ours;
    }
    // One string that opens is enough, so damaged entries among good ones do not refuse a backup:
    // 1 of 5 passes, 0 of 5 does not. With no strings there is nothing to test, and it passes.
    if (texts > 0 && ours == 0) return "it was made by another game or with another save key";
    return {};
}

engine::SaveBackup::Restored ProgressBackup::Restore(const std::string& text, const std::string& key16,
                                                     engine::Preferences& store) {
    engine::SaveBackup::Read read = Check(text, key16);
    if (!read.ok) {
        engine::SaveBackup::Restored refused;
        refused.message = "this file cannot be restored: " + read.problem + "; nothing was changed";
        return refused;
    }
    return engine::SaveBackup::WriteAsSave(read.values, store);
}

}  // namespace game
