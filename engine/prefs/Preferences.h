#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace engine {

// Persistent key-value store: strings and 32-bit integers by key, kept in one JSON file
// {"version": 1, "values": {...}}. Keys stay sorted so the file diffs cleanly.
// Every change marks the store dirty; whoever runs the frame calls Flush() once at its end, so each change
// reaches the disk in the frame it is made and several changes in one frame make one write.
class Preferences {
  public:
    // A save file larger than this, or nested deeper, is damaged: ours is two levels and a few kilobytes.
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
    static constexpr int kMaxNesting = 8;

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

    // Writes atomically (a temporary file with a name of its own, fsync, rename). On failure the old file is
    // untouched and the temporary file removed.
    bool Save();
    // Saves when something changed since the last write attempt; true when there was nothing to write.
    // A failed write is not retried every frame: the next change, or SaveIfUnsaved(), tries again.
    bool Flush();
    // Saves when a change is not on disk yet, including one whose write failed (shutdown, last resort).
    bool SaveIfUnsaved();
    bool HasUnsavedChanges() const { return _dirty || _lastWriteFailed; }
    // A change made since the last write attempt, which the next Flush() writes.
    bool HasNewChanges() const { return _dirty; }
    const std::string& LastError() const { return _lastError; }
    // Called after every successful write (the browser build syncs its storage here).
    void SetAfterWriteHook(std::function<void()> hook) { _afterWrite = std::move(hook); }
    // From now on every write fails with reason: another holder of the save (a browser tab that took the
    // game over) writes it instead.
    void StopSaving(std::string reason);
    // Removes temporary files that a killed run left beside the save file. Only call it while holding the
    // data folder's lock: another running game's temporary file would look just the same.
    void RemoveStaleTemporaries() const;

    const std::filesystem::path& File() const { return _file; }

    using Value = std::variant<std::string, int32_t>;
    using Values = std::map<std::string, Value>;
    // Every value as stored, for a backup.
    const Values& AllValues() const { return _values; }
    // Replaces every value at once (a restore); the next Flush() writes them.
    void ReplaceAll(Values values);
    // The values' shape check of a load, for other files that carry a save's values (backups): empty when
    // `values` is an object of strings and 32-bit integers, else what is wrong; fills `out` when given.
    static std::string ReadValues(const nlohmann::json& values, Values* out);
    // The text Save() would write for these values.
    static std::string FileText(const Values& values);

private:
    LoadResult ReadFile();
    LoadResult MoveAside(const std::string& problem);
    static std::string Text(const nlohmann::json& doc);
    bool Fail(std::string message);
    bool WriteText(const std::string& text);
    void MarkDirty() { _dirty = true; }

    std::filesystem::path _file;
    Values _values;
    std::string _lastError;
    bool _dirty = false;
    bool _lastWriteFailed = false;
    std::function<void()> _afterWrite;
    // Set while a load runs and when a damaged file could not be moved aside: saving would destroy it.
    bool _saveBlocked = false;
    std::string _stoppedBecause;
};

}  // namespace engine
