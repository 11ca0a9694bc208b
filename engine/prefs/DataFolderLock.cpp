/*
 * Claims a data folder for one process with a non-blocking exclusive flock on a file inside it.
 * Acquire checks that the folder exists and can be written, then opens and locks the file; its
 * failures go through Refuse, which stores the message and leaves nothing held. The open
 * descriptor is the lock, so Release ends it by closing, and LostBecause compares that descriptor
 * with what the path names now.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted.append(path.string()).push_back('\'');
    return quoted;
}

// Creates and removes a file of our own, which is what every save will need to do.
std::string WriteProblem(const fs::path& folder) {
    // The process id keeps the probes of two games checking the same folder at once apart, since
    // this runs before the lock is taken.
    fs::path probe = folder / (".write-check-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string problem;
    if (::write(fd, "ok", 2) != 2) problem = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return problem;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _message(std::move(other._message)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        _fd = std::exchange(other._fd, -1);
        _folder = std::move(other._folder);
        _message = std::move(other._message);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (_fd >= 0) {
        ::close(_fd);  // closing the descriptor drops the lock
        // Back to -1 so that a second Release, or the destructor after it, cannot close a
        // descriptor number reused since.
        _fd = -1;
    }
}

DataFolderLock::Status DataFolderLock::Refuse(Status status, std::string message) {
    Release();
    _message = std::move(message);
    return status;
}

DataFolderLock::Status DataFolderLock::Acquire(const fs::path& folder) {
    // flock ties a lock to one opening of the file, so a lock still held here would make the new
    // attempt below report InUse against ourselves.
    Release();
    _message.clear();
    if (folder.empty()) return Refuse(Status::Unusable, "the data folder is an empty path");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Refuse(Status::Unusable, "cannot create the data folder " + Quoted(folder) + ": " + ec.message());
    if (!fs::is_directory(folder, ec))
        return Refuse(Status::Unusable, "the data folder " + Quoted(folder) + " is not a folder");
    if (std::string problem = WriteProblem(folder); !problem.empty())
        return Refuse(Status::Unusable, "cannot write in the data folder " + Quoted(folder) + ": " + problem);
    fs::path lockFile = folder / kLockFileName;
    // Without O_CLOEXEC a program started by the game would inherit the descriptor and keep the
    // folder locked after the game ends.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Refuse(Status::Unusable,
                      "cannot create the lock file " + Quoted(lockFile) + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Refuse(Status::InUse, "the data folder " + Quoted(folder) +
                                             " is in use by another running game; close that one first");
        return Refuse(Status::Unusable, "cannot lock the data folder " + Quoted(folder) + ": " + std::strerror(error));
    }
    _fd = fd;
    _folder = folder;
    return Status::Held;
}

std::string DataFolderLock::LostBecause() const {
    if (_fd < 0) return "the data folder is not locked";
    fs::path lockFile = _folder / kLockFileName;
    struct stat held = {};
    struct stat named = {};
    if (::fstat(_fd, &held) != 0) return std::string("the lock file cannot be checked: ") + std::strerror(errno);
    if (::stat(lockFile.c_str(), &named) != 0) {
        std::error_code ec;
        if (!fs::is_directory(_folder, ec)) return "the data folder " + Quoted(_folder) + " is gone";
        return "the lock file " + Quoted(lockFile) + " was deleted";
    }
    // The lock belongs to the file itself, not its name: a new file at the same path has another
    // inode, which a second game could lock while we still hold the old one.
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return "the lock file " + Quoted(lockFile) + " was replaced";
    return {};
}

}  // namespace engine
