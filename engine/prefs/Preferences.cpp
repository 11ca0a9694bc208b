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

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kVersionKey = "version";
constexpr const char* kValuesKey = "values";

std::string Quoted(const fs::path& path) {
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "'" + str + "'".
    std::string quoted(1, '\'');
    quoted.append(path.string()).push_back('\'');
    return quoted;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// First free name among file.corrupt, file.corrupt.1, file.corrupt.2, ...
fs::path FreeCorruptName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".corrupt";
    for (int n = 1;; ++n) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return candidate;
        }
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
}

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
    if (values == doc.end() || !values->is_object()) {
        return "\"values\" is missing or not an object";
    }
    for (const auto& [key, value] : values->items()) {
        if (!value.is_string() && !IsInt32(value)) {
            return "value of " + json(key).dump() + " is neither a string nor a 32-bit integer";
        }
    }
    return "";
}

// Writes all of text to fd, retrying short writes.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Best effort: makes the rename itself durable. Failing here does not undo a completed save.
void SyncFolder(const fs::path& folder) {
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
    _saveBlocked = false;
    std::error_code ec;
    fs::file_status status = fs::status(_file, ec);
    if (status.type() == fs::file_type::not_found) {
        return {LoadResult::Status::Missing, "", {}};
    }
    if (!fs::is_regular_file(status)) {
        return MoveAside("is not a regular file");
    }
    std::string readError;
    std::optional<std::string> text = ReadWholeFile(_file, readError);
    if (!text) {
        return MoveAside(readError);
    }
    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::parse_error& e) {
        return MoveAside(std::string("is not valid JSON: ") + e.what());
    }
    std::string problem = ShapeProblem(doc);
    if (!problem.empty()) {
        return MoveAside("has the wrong shape: " + problem);
    }
    for (const auto& [key, value] : doc[kValuesKey].items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else {
            _values[key] = value.get<int32_t>();
        }
    }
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
    result.message = "Preferences file " + Quoted(_file) + " " + problem + "; moved it to " + Quoted(target) +
                     " and started with empty preferences";
    return result;
}

bool Preferences::HasKey(const std::string& key) const {
    return _values.contains(key);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int32_t>(it->second)) {
        return defaultValue;
    }
    return std::get<int32_t>(it->second);
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    _values[key] = value;
}

bool Preferences::Fail(std::string message) {
    _lastError = std::move(message);
    return false;
}

bool Preferences::Save() {
    if (_saveBlocked) {
        return Fail("not saving " + Quoted(_file) + ": it is damaged and could not be moved aside");
    }
    json values = json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    }
    json doc = {{kVersionKey, kFormatVersion}, {kValuesKey, values}};
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const json::type_error& e) {
        // Only a string that is not UTF-8 can get here; JSON cannot hold it.
        return Fail("cannot save " + Quoted(_file) + ": " + e.what());
    }

    fs::path folder = _file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            return Fail("cannot create folder " + Quoted(folder) + ": " + ec.message());
        }
    }
    fs::path temp = _file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail("cannot create " + Quoted(temp) + ": " + ErrnoText());
    }
    std::string step;
    if (!WriteAll(fd, text)) {
        step = "cannot write " + Quoted(temp) + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        step = "cannot flush " + Quoted(temp) + ": " + ErrnoText();
    }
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
        fs::remove(temp, ec);
        return Fail(std::move(step));
    }
    SyncFolder(folder);
    _lastError.clear();
    return true;
}

}  // namespace engine
