#pragma once
// Writes a whole file the caller made in memory (a picture, a backup) and says whether every byte reached
// the disk: a full disk or a file-size limit is an error with the reason, never a silently cut file.
#include <filesystem>
#include <string>

namespace engine {

class OutputFile {
public:
    // Creates or truncates path and writes bytes, flushing them to the disk. On failure a regular file it
    // was writing is removed, so no truncated copy looks like a good one, and error says what went wrong.
    static bool Write(const std::filesystem::path& path, const std::string& bytes, std::string& error);
};

}  // namespace engine
