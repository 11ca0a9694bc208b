/*
 * Guards the loading of authored files by size and returns each fault as text, an empty string
 * meaning success, so the caller decides whether to throw.
 */
#include "engine/content/ContentLimits.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// One decimal, in units of 1024 * 1024 bytes: 3670016 gives "3.5 MB".
std::string Megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string ContentLimits::SizeProblem(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot open the file (" + ec.message() + ")";
    if (size > limit) return "the file is " + Megabytes(size) + "; at most " + Megabytes(limit) + " is read";
    return {};
}

// `text` is fit for use only when the result is empty: the last check can fail after it has been
// filled.
std::string ContentLimits::ReadFile(const std::filesystem::path& file, std::uintmax_t limit, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "cannot open the file";
    // Checked before the stream is opened, so an oversized file is refused without being loaded; a
    // size equal to the limit passes.
    if (std::string problem = SizeProblem(file, limit); !problem.empty()) return problem;
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open the file";
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return "cannot read the file";
    // A file that grew while it was read is held to the same limit.
    if (text.size() > limit) return "the file is larger than " + Megabytes(limit);
    return {};
}

}  // namespace engine
