#pragma once
// Lowers this process's file-size limit for one test, so a write past it fails with "file too large"
// (the signal ignored, as the game does), and puts the old limit back when the test ends.
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        _ok = getrlimit(RLIMIT_FSIZE, &_old) == 0;
        rlimit lowered = _old;
        lowered.rlim_cur = bytes;
        _ok = _ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        if (_ok) setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Ok() const { return _ok; }

  private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
    bool _ok = false;
};

}  // namespace testing_support
