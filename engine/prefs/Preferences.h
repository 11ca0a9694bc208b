#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent key-value store: strings and 32-bit integers by key, kept in one JSON file
// {"version": 1, "values": {...}}. Keys stay sorted so the file diffs cleanly.
class Preferences {
  public:
    struct LoadResult {
        enum class Status { Ok, Missing, Damaged };
        Status status = Status::Ok;
        // One line for the player's log when damaged: which file, what is wrong, where it went.
        std::string message;
        // Where the damaged file was moved; empty if it could not be moved.
        std::filesystem::path movedTo;
    };

    explicit Preferences(std::filesystem::path file);

    // Replaces the values in memory with those in the file. A damaged file is moved aside, never
    // overwritten or deleted, and the store starts empty.
    LoadResult Load();

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);

    // Writes atomically (temporary file, fsync, rename). On failure the old file is untouched.
    bool Save();
    const std::string& LastError() const { return _lastError; }

    const std::filesystem::path& File() const { return _file; }

  private:
    using Value = std::variant<std::string, int32_t>;

    LoadResult MoveAside(const std::string& problem);
    bool Fail(std::string message);

    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    std::string _lastError;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool _saveBlocked = false;
};

}  // namespace engine
