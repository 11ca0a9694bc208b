#pragma once
// `cogwork --check-content`: reads every content file, every picture and every sound definition without a
// window, and lists every problem found, not only the first. For content authors, and for the test script.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace game {

class ContentCheck {
public:
    // Each problem names the file, the field path and what is wrong.
    static std::vector<std::string> Problems(const std::filesystem::path& contentDir);
    // Prints the problems on `err` and a summary on `out`; exit status 0 when there are none, else 2.
    static int Run(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);
};

}  // namespace game
