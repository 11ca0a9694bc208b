#pragma once
// How large an authored file may be. Ours are a few kilobytes each; the limits are far above any real one
// and far below what would make a start take seconds or gigabytes (a 200 MB definition file, a picture of
// ten megabytes of path data).
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class ContentLimits {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 2u * 1024u * 1024u;     // a definition, layout or sound file
    static constexpr std::uintmax_t kMaxPictureBytes = 1u * 1024u * 1024u;  // one picture file

    // Empty when the file's size is within limit, else what is wrong ("is 3.5 MB; at most 2 MB").
    static std::string SizeProblem(const std::filesystem::path& file, std::uintmax_t limit);
    // Reads the whole file into text after checking its size; empty on success, else what is wrong.
    static std::string ReadFile(const std::filesystem::path& file, std::uintmax_t limit, std::string& text);
};

}  // namespace engine
