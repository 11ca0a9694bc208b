/*
 * Ties a uniquely named directory to an object's lifetime: the constructor creates it, Write fills
 * it with files, and the destructor deletes the tree.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "cogwork-test") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern holds the real name only after this
        // call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing a filesystem error out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    std::filesystem::path _path;
};

}  // namespace testing_support
