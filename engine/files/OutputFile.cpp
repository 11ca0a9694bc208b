/*
 * Writes a byte string through POSIX calls: open, a write loop, fsync, close. The first failure is
 * the one reported, and a failed regular file is unlinked.
 */
#include "engine/files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        // A signal may interrupt the call before it writes anything, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, and the caller builds its message from errno.
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool OutputFile::Write(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Pipes and devices are neither synced nor removed on failure.
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string problem;
    if (!WriteAll(fd, bytes))
        problem = std::strerror(errno);
    else if (regular && ::fsync(fd) != 0)
        problem = std::strerror(errno);
    if (::close(fd) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty()) return true;
    if (regular) ::unlink(path.c_str());
    error = problem;
    return false;
}

}  // namespace engine
