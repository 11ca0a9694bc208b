/*
 * Turns stored values into a JSON text that carries its own checksum, reads such a text back, and
 * puts values into a Preferences store. Reading is a chain of checks: the first that fails ends it
 * with a one-line problem and no values. WriteAsSave does not check what it is given, so look at
 * Read::ok first: a refused Read holds no values and would empty the save.
 */
#include "engine/prefs/SaveBackup.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/crypto/Sha256.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Starts from an object, so an empty store gives {} and not null, which ReadValues would refuse.
json ValuesJson(const Preferences::Values& values) {
    json out = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
    }
    return out;
}

// Over the compact text of the values, whose keys the JSON library keeps sorted: the same values always
// give the same checksum.
std::string Checksum(const json& values) { return Sha256::Hex(values.dump()); }

SaveBackup::Read Refuse(std::string problem) {
    SaveBackup::Read read;
    read.problem = std::move(problem);
    return read;
}

fs::path FreeKeptName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".before-restore";
    for (int n = 1;; ++n) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
        candidate = file;
        candidate += ".before-restore." + std::to_string(n);
    }
}

}  // namespace

std::string SaveBackup::Make(const Preferences::Values& values) {
    json stored = ValuesJson(values);
    // The checksum covers the compact dump, not the indented text returned below. Parse dumps the
    // parsed values again, so a file whose whitespace changed still matches.
    json doc = {{"format", kFormat}, {"version", kVersion}, {"checksum", Checksum(stored)}, {"values", stored}};
    return doc.dump(1) + "\n";
}

SaveBackup::Read SaveBackup::Parse(const std::string& text) {
    if (text.size() > kMaxFileBytes) return Refuse("it is too large to be a backup of this game");
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception&) {
        return Refuse("it is damaged or not a backup (not readable JSON)");
    }
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        return Refuse("it is not a backup of Cogwork Office");
    const json& version = doc.contains("version") ? doc["version"] : json();
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
        return Refuse("its format version is missing or not valid");
    // Tested before values and checksum are looked at, so a newer format that stores them
    // differently is reported as newer and not as damaged.
    if (version.get<std::int64_t>() > kVersion)
        return Refuse("it was made by a newer version of the game (backup format " +
                      std::to_string(version.get<std::int64_t>()) + "); update the game to restore it");
    if (!doc.contains("values") || !doc.contains("checksum") || !doc["checksum"].is_string())
        return Refuse("it is damaged (values or checksum missing)");
    if (doc["checksum"].get<std::string>() != Checksum(doc["values"]))
        return Refuse("it is damaged (the checksum does not match its values)");
    Read read;
    // A matching checksum says nothing about the kinds of the values: {"a": true} with its right
    // checksum passes above and is refused here.
    std::string problem = Preferences::ReadValues(doc["values"], &read.values);
    if (!problem.empty()) return Refuse("it is damaged (" + problem + ")");
    read.ok = true;
    return read;
}

SaveBackup::Read SaveBackup::Load(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Refuse("there is no such file");
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Refuse("it cannot be read (" + ec.message() + ")");
    // Tested before the file is read into memory. The limit is 4194304 + 4096 = 4198400 bytes.
    if (size > kMaxFileBytes) return Refuse("it is too large to be a backup of this game");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse("it cannot be opened");
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return Refuse("it cannot be read");
    return Parse(text);
}

SaveBackup::Restored SaveBackup::WriteAsSave(const Preferences::Values& values, Preferences& store) {
    Restored result;
    const fs::path& saveFile = store.File();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(saveFile, ec))) {
        fs::path kept = FreeKeptName(saveFile);
        // A copy and not a rename: the save stays in place until Save() replaces it, so a failure
        // on the way leaves it there.
        fs::copy_file(saveFile, kept, ec);
        if (ec) {
            result.message = "cannot keep a copy of the current save as " + kept.string() + " (" + ec.message() +
                             "); nothing was changed";
            return result;
        }
        result.keptAs = kept;
    }
    Preferences::Values previous = store.AllValues();
    store.ReplaceAll(values);
    // Save() and not Flush(): ReplaceAll does not mark the store dirty when the values are equal,
    // and Flush() could then return true without writing.
    if (!store.Save()) {
        // Taken before the second Save(), which sets or clears LastError() itself.
        result.message = store.LastError() + "; nothing was changed";
        store.ReplaceAll(std::move(previous));
        store.Save();
        fs::remove(result.keptAs, ec);
        result.keptAs.clear();
        return result;
    }
    result.ok = true;
    result.message = "restored " + std::to_string(values.size()) + " values into " + saveFile.string() +
                     (result.keptAs.empty() ? "" : "; the replaced save is kept as " + result.keptAs.string());
    return result;
}

}  // namespace engine
