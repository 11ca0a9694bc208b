// Core sits at the bottom of the engine: objects, scenes, time and routines must build on their own, so
// nothing in engine/core may include another engine folder (the frame loop above composes them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path CoreFolder() {
    return std::filesystem::path(COGWORK_TEST_CONTENT_DIR).parent_path() / "engine" / "core";
}

std::vector<std::string> IncludesOutsideCore(const std::filesystem::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    const std::string engineInclude = "#include \"engine/";
    while (std::getline(in, line)) {
        if (line.rfind(engineInclude, 0) != 0) continue;
        if (line.compare(engineInclude.size(), 5, "core/") != 0) found.push_back(line);
    }
    return found;
}

}  // namespace

TEST(CoreLayering, CoreIncludesNoOtherEngineFolder) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CoreFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        for (const std::string& include : IncludesOutsideCore(entry.path()))
            ADD_FAILURE() << entry.path().filename().string() << ": " << include;
    }
    EXPECT_GT(files, 10) << "engine/core not found at " << CoreFolder();
}
