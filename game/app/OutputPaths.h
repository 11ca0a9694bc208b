#pragma once
// The files a run writes besides the save (--screenshot, --report, --trace, --preview-shots) must never be
// the save or anything else of the data folder, nor each other: a report aimed at prefs.json once wrote over
// the player's progress and exited 0.
#include <filesystem>
#include <string>

#include "game/app/CommandLine.h"

namespace game {

class OutputPaths {
public:
    // Empty when every output is its own file outside the data folder; else one line saying which flag and
    // file, and why not.
    static std::string Problem(const CommandLineOptions& options, const std::filesystem::path& dataDir);

    // The path with every link resolved as far as it exists, made absolute and normal.
    static std::filesystem::path Resolved(const std::filesystem::path& path);
    // True when path is folder or lies anywhere inside it, once both are resolved.
    static bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
};

}  // namespace game
