/*
 * Writes files through OutputFile::Write and checks the bytes on disk or the reported error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/OutputFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(OutputFileTest, WritesTheWholeFileOverAnOldOne) {
    testing_support::TempDir dir{"cogwork-output"};
    dir.Write("out.bin", "an older and longer text");
    std::string error;
    // The length 9 counts the NUL in the middle, where a plain literal would end; leftovers of the
    // longer old text would also fail the comparison.
    ASSERT_TRUE(engine::OutputFile::Write(dir / "out.bin", std::string("new\0bytes", 9), error)) << error;
    std::ifstream in(dir / "out.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("new\0bytes", 9));
}

TEST(OutputFileTest, AFullDiskOrAMissingFolderIsAnErrorWithTheReason) {
    testing_support::TempDir dir{"cogwork-output"};
    std::string error;
    EXPECT_FALSE(engine::OutputFile::Write(dir / "no-such-folder" / "out.bin", "x", error));
    EXPECT_FALSE(error.empty());
    // On Linux, writes to /dev/full fail as if the disk were full; elsewhere the device may not
    // exist.
    if (fs::exists("/dev/full")) {
        error.clear();
        EXPECT_FALSE(engine::OutputFile::Write("/dev/full", std::string(100000, 'x'), error));
        EXPECT_NE(error.find("space"), std::string::npos) << error;
    }
}

}  // namespace
