/*
 * Runs LastResort::Run with a body, a save callback and an error stream. A body that returns hands
 * back its own status and nothing is saved; one that throws leads to the save, then to one line on
 * the stream, then to status 70. A failure of the save itself is added to the report and does not
 * change that status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/LastResort.h"

namespace {

using game::LastResort;

TEST(LastResort, ANormalEndKeepsItsStatusAndDoesNotSave) {
    std::ostringstream err;
    bool saved = false;
    EXPECT_EQ(LastResort::Run([] { return 3; }, [&saved] { saved = true; }, err), 3);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(err.str().empty());
}

TEST(LastResort, AnEscapedExceptionSavesFirstThenSaysOneLineAndExitsSeventy) {
    std::ostringstream err;
    // Records the calls in order. The save entry also takes in the stream's text at that moment,
    // so a bare "save:" proves that nothing had been written yet.
    std::vector<std::string> order;
    int status = LastResort::Run(
        [&]() -> int {
            order.push_back("body");
            throw std::filesystem::filesystem_error("File name too long", std::filesystem::path("a/b"),
                                                    std::make_error_code(std::errc::filename_too_long));
        },
        [&] { order.push_back("save:" + err.str()); }, err);
    EXPECT_EQ(status, LastResort::kStatusInternalError);
    EXPECT_EQ(status, 70);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "save:") << "the save comes before anything is said";
    const std::string said = err.str();
    EXPECT_NE(said.find("filesystem_error"), std::string::npos) << said;
    EXPECT_NE(said.find("File name too long"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "exactly one line: " << said;
}

// Also passes no save callback at all, which Run must accept.
TEST(LastResort, MessagesWithLineBreaksStillMakeOneLine) {
    std::ostringstream err;
    LastResort::Run([]() -> int { throw std::runtime_error("two\nlines"); }, nullptr, err);
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
}

TEST(LastResort, ASaveThatThrowsTooIsReportedAndTheStatusStays) {
    std::ostringstream err;
    // An int has no what() to print, so the report can only call its type unknown.
    int status = LastResort::Run([]() -> int { throw 42; }, [] { throw std::runtime_error("disk gone"); }, err);
    EXPECT_EQ(status, 70);
    EXPECT_NE(err.str().find("disk gone"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("unknown type"), std::string::npos) << err.str();
}

}  // namespace
