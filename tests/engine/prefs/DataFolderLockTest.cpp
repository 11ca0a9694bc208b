/*
 * Checks that one DataFolderLock at a time can hold a data folder, and that a refusal names the
 * folder. Each test locks a path inside a temporary folder of its own. Both holders live in the
 * same process, so the refusal has to work between two objects and not only between two programs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/DataFolderLock.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;
using Status = DataFolderLock::Status;

class DataFolderLockTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"cogwork-lock"};
    // Built from dir, so it must stay declared after it. No test creates this folder before
    // calling Acquire.
    fs::path data = dir / "data";
};

TEST_F(DataFolderLockTest, ASecondHolderIsToldTheFolderIsInUse) {
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(data), Status::Held) << first.Message();
    DataFolderLock second;
    EXPECT_EQ(second.Acquire(data), Status::InUse);
    EXPECT_FALSE(second.Held());
    EXPECT_NE(second.Message().find(data.string()), std::string::npos) << second.Message();
    EXPECT_NE(second.Message().find("in use"), std::string::npos) << second.Message();
}

TEST_F(DataFolderLockTest, TheFolderIsFreeAgainOnceReleased) {
    {
        // Never released by hand: leaving the scope has to free the folder, while the second half
        // covers an explicit Release.
        DataFolderLock first;
        ASSERT_EQ(first.Acquire(data), Status::Held);
    }
    DataFolderLock again;
    EXPECT_EQ(again.Acquire(data), Status::Held) << again.Message();
    again.Release();
    DataFolderLock third;
    EXPECT_EQ(third.Acquire(data), Status::Held) << third.Message();
}

TEST_F(DataFolderLockTest, AMovedLockKeepsHoldingTheFolder) {
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(data), Status::Held);
    // The moved-from object is still alive while the next holder is refused, so the hold must have
    // passed over whole.
    DataFolderLock moved = std::move(first);
    EXPECT_TRUE(moved.Held());
    DataFolderLock other;
    EXPECT_EQ(other.Acquire(data), Status::InUse);
}

struct UnusableCase {
    const char* name;
    std::string relative;  // under the test folder; "file" is a plain file there
};
// gtest finds this by argument-dependent lookup and prints the case name on failure.
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableFolderTest : public DataFolderLockTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFolderTest, IsRefusedNamingTheFolder) {
    // Two of the cases need this file to exist before Acquire runs.
    dir.Write("file", "not a folder");
    fs::path folder = dir / GetParam().relative;
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), Status::Unusable);
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.Message().find(folder.string()), std::string::npos) << lock.Message();
    EXPECT_EQ(lock.Message().find('\n'), std::string::npos);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores. The 300 characters exceed the 255-byte limit that common Linux file systems put on
// one name.
INSTANTIATE_TEST_SUITE_P(DataFolderLock, UnusableFolderTest,
                         ::testing::Values(UnusableCase{"APlainFile", "file"},
                                           UnusableCase{"UnderAPlainFile", "file/data"},
                                           UnusableCase{"NameTooLong", std::string(300, 'n')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderLockTest, AnEmptyPathIsRefused) {
    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(""), Status::Unusable);
}

TEST_F(DataFolderLockTest, TheWriteCheckLeavesOnlyTheLockFile) {
    DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(data), Status::Held);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), DataFolderLock::kLockFileName);
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
