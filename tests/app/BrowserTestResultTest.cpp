// Checks the result the browser test of ./test wrote (web/test/browser-test.mjs): every check passed, and
// it ran all of them, so a browser run that stopped half-way cannot pass for a good one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The checks of a full run: load, picture, screen, scroll, cipher, offer, drag, button, wave, three pixel
// ratios, save, reload, errors; then a second tab's wait and hand-over (six), a refused and a restored
// backup, a downloaded one, the storage request and the second tab's errors.
constexpr int kChecksOfAFullRun = 26;
// What a phone player feels, measured over the run: written whatever the figures.
constexpr const char* kMeasures[] = {"firstFrameMs", "reloadFirstFrameMs", "preparationFps", "preparationOverdraw",
                                     "waveFps",      "waveOverdraw",       "waveBuffer"};

}  // namespace

TEST(BrowserTestResult, BrowserRunPassedEveryCheck) {
    const char* path = std::getenv("COGWORK_BROWSER_RESULT");
    if (!path || !*path) GTEST_SKIP() << "COGWORK_BROWSER_RESULT is not set (./test sets it after the browser run)";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no result at " << path << ": the browser build or its test did not run to the end";
    nlohmann::json result = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(result.is_object()) << path << " is not a JSON object";
    ASSERT_TRUE(result.value("checks", nlohmann::json()).is_array()) << path << " has no list of checks";
    for (const auto& check : result["checks"])
        EXPECT_TRUE(check.value("ok", false))
            << "browser check failed: " << check.value("name", "?") << " (" << check.value("detail", "") << ")";
    EXPECT_EQ(result.value("failed", -1), 0);
    EXPECT_GE(result.value("passed", 0), kChecksOfAFullRun);
    nlohmann::json measures = result.value("measures", nlohmann::json::object());
    for (const char* name : kMeasures)
        EXPECT_TRUE(measures.contains(name) && !measures[name].is_null())
            << "no measure \"" << name << "\" in " << path;
}
