#include "engine/prefs/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Save writes this number and ShapeProblem demands it, so after raising it, files with the old
// number would be moved aside as damaged unless Load learns to read them.
constexpr int kFormatVersion = 1;
constexpr const char* kVersionKey = "version";
constexpr const char* kValuesKey = "values";

std::string Quoted(const fs::path& path) {
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "'" + str + "'".
    std::string quoted(1, '\'');
    quoted.append(path.string()).push_back('\'');
    return quoted;
}

// Reads errno, so it must be called before another system call can change it.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Reads at most limit + 1 bytes, so a huge file is found too big without reading all of it.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::uintmax_t limit, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    // The last, short read fails but still delivers bytes, hence the gcount test. For 70000 bytes
    // the first read gives 65536, the second fails with 4464, and the third gives 0 and ends the
    // loop.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > limit) {
            error = "is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
            return std::nullopt;
        }
    }
    // Reaching the end of the file also stops the loop, but only a real read error sets bad.
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

// True when brackets outside strings nest deeper than limit. Checked before parsing, because the parser
// would build the whole deep document (gigabytes for a few megabytes of brackets) before we could look.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string
                // and a bracket after it is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            // Unbalanced closing brackets can take the depth below zero; that is left for the
            // parser to reject.
            --depth;
        }
    }
    return false;
}

// First free name among file.corrupt, file.corrupt.1, file.corrupt.2, ...
fs::path FreeCorruptName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".corrupt";
    for (int n = 1;; ++n) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link to nowhere counts as taken and the
        // rename in MoveAside does not replace it.
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, so each has its
// own range check. 2147483647 and -2147483648 pass, 2147483648 does not, and 1.0 fails because it
// is a floating-point number.
bool IsInt32(const json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        auto v = value.get<int64_t>();
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    return false;
}

// Returns an empty string when the document has the expected shape, else what is wrong.
std::string ShapeProblem(const json& doc) {
    if (!doc.is_object()) {
        return "top level is not a JSON object";
    }
    auto version = doc.find(kVersionKey);
    if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
        return "\"version\" is missing or not " + std::to_string(kFormatVersion);
    }
    auto values = doc.find(kValuesKey);
    if (values == doc.end()) {
        return "\"values\" is missing or not an object";
    }
    return Preferences::ReadValues(*values, nullptr);
}

// Writes all of text to fd, retrying short writes.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A short write moves on by what was taken: with 4 of 10 bytes written, the next round
        // offers the remaining 6.
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Shared by OpenFreshTemporary, which builds names with it, and RemoveStaleTemporaries, which
// finds leftovers by it.
constexpr const char* kTemporaryInfix = ".tmp";

// Creates file.tmp-PID-N with a number no file has yet, so two writers never share one temporary file.
// Returns the descriptor (or -1, errno set) and the name it tried last.
int OpenFreshTemporary(const fs::path& file, fs::path& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temp = file;
        temp += std::string(kTemporaryInfix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // O_EXCL makes open fail with EEXIST when the name is taken, rather than opening and
        // emptying that file.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // For other errors, such as a missing permission, a new number would not help, so they go
        // straight to the caller.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Best effort: makes the rename itself durable. Failing here does not undo a completed save.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Preferences::Preferences(fs::path file) : _file(std::move(file)) {}

Preferences::LoadResult Preferences::Load() {
    _values.clear();
    // Until this load ends cleanly nothing may be written: a load stopped half-way by an error would
    // otherwise leave empty values that a last-resort save writes over the file it could not read.
    _saveBlocked = true;
    LoadResult result = ReadFile();
    if (result.status != LoadResult::Status::Damaged || !result.movedTo.empty()) _saveBlocked = false;
    return result;
}

Preferences::LoadResult Preferences::ReadFile() {
    // Until the file on disk is whole and matches memory, the first flush writes it: a missing or damaged
    // save is replaced by a whole one at once.
    _dirty = true;
    std::error_code ec;
    fs::file_status status = fs::status(_file, ec);
    if (status.type() == fs::file_type::not_found) {
        return {LoadResult::Status::Missing, "", {}};
    }
    if (!fs::is_regular_file(status)) {
        return MoveAside("is not a regular file");
    }
    std::string readError;
    std::optional<std::string> text = ReadWholeFile(_file, kMaxFileBytes, readError);
    if (!text) {
        return MoveAside(readError);
    }
    if (NestsDeeperThan(*text, kMaxNesting)) {
        return MoveAside("nests deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        // Any throw of the parser (out_of_range for a number no double holds, too) means a damaged file.
        return MoveAside(std::string("is not valid JSON: ") + e.what());
    }
    std::string problem = ShapeProblem(doc);
    if (!problem.empty()) {
        return MoveAside("has the wrong shape: " + problem);
    }
    ReadValues(doc[kValuesKey], &_values);
    _dirty = false;
    return {LoadResult::Status::Ok, "", {}};
}

Preferences::LoadResult Preferences::MoveAside(const std::string& problem) {
    LoadResult result{LoadResult::Status::Damaged, "", {}};
    fs::path target = FreeCorruptName(_file);
    std::error_code ec;
    fs::rename(_file, target, ec);
    if (ec) {
        _saveBlocked = true;
        result.message = "Preferences file " + Quoted(_file) + " " + problem + "; could not move it to " +
                         Quoted(target) + " (" + ec.message() +
                         "), so it is left in place and settings will not be saved this session";
        return result;
    }
    result.movedTo = target;
    _saveBlocked = false;
    result.message = "Preferences file " + Quoted(_file) + " " + problem + "; moved it to " + Quoted(target) +
                     " and started with empty preferences";
    return result;
}

bool Preferences::HasKey(const std::string& key) const {
    return _values.contains(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    // A key that holds an integer is treated like a missing one; nothing is converted.
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    auto it = _values.find(key);
    // Compares type as well as content, so storing "5" over the integer 5 is a change, while
    // storing the same string again causes no write.
    if (it != _values.end() && it->second == Value(value)) {
        return;
    }
    _values[key] = value;
    MarkDirty();
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int32_t>(it->second)) {
        return defaultValue;
    }
    return std::get<int32_t>(it->second);
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == Value(value)) {
        return;
    }
    _values[key] = value;
    MarkDirty();
}

bool Preferences::Fail(std::string message) {
    _lastError = std::move(message);
    return false;
}

void Preferences::StopSaving(std::string reason) { _stoppedBecause = std::move(reason); }

bool Preferences::Save() {
    _dirty = false;
    _lastWriteFailed = true;
    if (!_stoppedBecause.empty()) {
        return Fail("not saving " + Quoted(_file) + ": " + _stoppedBecause);
    }
    if (_saveBlocked) {
        return Fail("not saving " + Quoted(_file) + ": it is damaged and could not be moved aside");
    }
    std::string text;
    try {
        text = FileText(_values);
    } catch (const json::type_error& e) {
        // Only a string that is not UTF-8 can get here; JSON cannot hold it.
        return Fail("cannot save " + Quoted(_file) + ": " + e.what());
    }
    if (text.size() > kMaxFileBytes) {
        // The next load would set it aside: keep the last file the game can read instead.
        return Fail("not saving " + Quoted(_file) + ": it would be larger than " +
                    std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB, which no load accepts");
    }
    if (!WriteText(text)) {
        return false;
    }
    _lastWriteFailed = false;
    _lastError.clear();
    if (_afterWrite) {
        _afterWrite();
    }
    return true;
}

std::string Preferences::ReadValues(const json& values, Values* out) {
    if (!values.is_object()) {
        return "\"values\" is missing or not an object";
    }
    for (const auto& [key, value] : values.items()) {
        if (!value.is_string() && !IsInt32(value)) {
            return "value of " + json(key).dump() + " is neither a string nor a 32-bit integer";
        }
    }
    if (out) {
        out->clear();
        for (const auto& [key, value] : values.items()) {
            if (value.is_string()) {
                (*out)[key] = value.get<std::string>();
            } else {
                (*out)[key] = value.get<int32_t>();
            }
        }
    }
    return "";
}

void Preferences::ReplaceAll(Values values) {
    if (values == _values) {
        return;
    }
    _values = std::move(values);
    MarkDirty();
}

std::string Preferences::FileText(const Values& stored) {
    json values = json::object();
    // No structured binding here: clang cannot capture one in a lambda.
    for (const auto& entry : stored) {
        const std::string& key = entry.first;
        std::visit([&values, &key](const auto& v) { values[key] = v; }, entry.second);
    }
    return Text({{kVersionKey, kFormatVersion}, {kValuesKey, values}});
}

std::string Preferences::Text(const json& doc) {
    // One value a line reads and diffs well; a save that only fits the limit compactly is written compactly,
    // since a load accepted it at that size (a compact rewrite is never longer than a file the load took).
    std::string pretty = doc.dump(2) + "\n";
    if (pretty.size() <= kMaxFileBytes) return pretty;
    return doc.dump();
}

bool Preferences::Flush() { return _dirty ? Save() : true; }

bool Preferences::SaveIfUnsaved() { return HasUnsavedChanges() ? Save() : true; }

// The temporary file sits beside the target because a rename cannot cross file systems. Each step
// runs only if the one before it worked, except close, which must run either way to give the
// descriptor back.
bool Preferences::WriteText(const std::string& text) {
    fs::path folder = _file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            return Fail("cannot create folder " + Quoted(folder) + ": " + ec.message());
        }
    }
    fs::path temp;
    int fd = OpenFreshTemporary(_file, temp);
    if (fd < 0) {
        return Fail("cannot create " + Quoted(temp) + ": " + ErrnoText());
    }
    std::string step;
    if (!WriteAll(fd, text)) {
        step = "cannot write " + Quoted(temp) + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        step = "cannot flush " + Quoted(temp) + ": " + ErrnoText();
    }
    // Some write errors show up only here. An earlier error is kept, as it is nearer to the cause.
    if (::close(fd) != 0 && step.empty()) {
        step = "cannot close " + Quoted(temp) + ": " + ErrnoText();
    }
    if (step.empty()) {
        fs::rename(temp, _file, ec);
        if (ec) {
            step = "cannot replace " + Quoted(_file) + ": " + ec.message();
        }
    }
    if (!step.empty()) {
        // The result of the removal is ignored, since the message in step already tells what went
        // wrong.
        fs::remove(temp, ec);
        return Fail(std::move(step));
    }
    SyncFolder(folder);
    return true;
}

// Matches by name prefix alone: for a file called prefs.json, prefs.json.tmp-812-3 is removed
// whichever process made it. It should therefore run only while no other writer is saving the same
// file.
void Preferences::RemoveStaleTemporaries() const {
    fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
    std::string prefix = _file.filename().string() + kTemporaryInfix;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // Names are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<fs::path> stale;
    // A folder that cannot be opened sets ec, so the loop does not start and nothing is removed.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec)) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& path : stale) {
        fs::remove(path, ec);
    }
}

}  // namespace engine
