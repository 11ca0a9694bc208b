#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"

namespace {

// A platform may report visibility between frames (a browser page gets no frames while hidden): the hook
// hears each change once, whatever mix of platform calls and frames brings it.
TEST(EngineVisibility, HookHearsEachChangeOnceFromThePlatformAndTheFrame) {
    engine::Engine e;
    std::vector<bool> heard;
    e.SetVisibilityHook([&heard](bool shown) { heard.push_back(shown); });
    EXPECT_TRUE(e.shown());

    e.SetShown(true);  // no change
    e.SetShown(false);
    e.SetShown(false);  // no change
    e.Step();           // the headless backend reports nothing new: still hidden
    EXPECT_FALSE(e.shown());
    e.SetShown(true);
    e.Step();

    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(e.shown());
}

}  // namespace
