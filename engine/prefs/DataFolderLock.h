#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game at a time in a data folder: an advisory lock on a file in it, held until this object goes away.
// The system drops the lock when the process ends in any way, so a killed game never leaves the folder stuck.
class DataFolderLock {
public:
    enum class Status { Held, InUse, Unusable };
    static constexpr const char* kLockFileName = ".lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder if needed, proves it can be written (a file is created and removed in it) and takes
    // the lock. On InUse or Unusable, Message() says which folder and why.
    Status Acquire(const std::filesystem::path& folder);
    bool Held() const { return _fd >= 0; }
    // Whether the lock still guards the folder: it does not once the folder was removed or moved, or its lock
    // file deleted or replaced (another game could then lock a new one). Empty when it holds, else why not.
    std::string LostBecause() const;
    const std::string& Message() const { return _message; }
    void Release();

private:
    Status Refuse(Status status, std::string message);

    int _fd = -1;
    std::filesystem::path _folder;
    std::string _message;
};

}  // namespace engine
