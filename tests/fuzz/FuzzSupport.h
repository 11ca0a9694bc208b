#pragma once
// Shared by the fuzz targets: a scratch copy of the game's content and a private scratch folder, made once
// per fuzzing process.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_support {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own under /tmp, left empty between inputs by the targets.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = "/tmp/cogwork-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// A copy of the content the targets may overwrite file by file.
inline const std::filesystem::path& ContentCopy() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path copy = ScratchDir() / "content";
        std::filesystem::copy(COGWORK_FUZZ_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts one content file back as it was once the input is done.
class ReplacedFile {
public:
    ReplacedFile(const std::filesystem::path& path, const std::string& text) : _path(path), _saved(ReadFile(path)) {
        WriteFile(path, text);
    }
    ~ReplacedFile() { WriteFile(_path, _saved); }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    std::filesystem::path _path;
    std::string _saved;
};

}  // namespace fuzz_support
