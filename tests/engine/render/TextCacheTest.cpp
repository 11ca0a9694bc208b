/*
 * Draws lines of text through TextCache on a software renderer and checks that textures come back
 * for many sizes and for missing font files. The fixture starts SDL_ttf and the renderer before a
 * test builds its cache, and takes them down in the reverse order. The tests are skipped where the
 * DejaVu fonts are not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/TextCache.h"

namespace {

using engine::TextCache;

const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Lines drawn by a software renderer; the fonts are the ones the window uses.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kRegular) || !std::filesystem::exists(kBold))
            GTEST_SKIP() << "needs fonts-dejavu-core";
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(canvas);
        renderer = SDL_CreateSoftwareRenderer(canvas.get());
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, hence the checks on the renderer and
        // on TTF_WasInit. The cache goes before TTF_Quit as well, because fonts must be closed
        // while the library is still up.
        cache.reset();  // textures before their renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (TTF_WasInit()) TTF_Quit();
    }

    // The renderer draws into this surface without owning it, so the surface has to outlive it;
    // members are destroyed after TearDown.
    engine::SurfacePtr canvas;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> cache;
};

TEST_F(TextCacheTest, EverySizeOpensItsFontFromTheFileLongAfterStartUp) {
    cache = std::make_unique<TextCache>(renderer, kRegular, kBold);
    ASSERT_TRUE(cache->hasFont());
    TextCache::Line first = cache->Get("Wave 12", 20, false);
    ASSERT_NE(first.texture, nullptr);
    // More sizes than the open fonts kept, so the first one is opened again from its file at the end.
    for (int size = 8; size <= 160; size += 2)
        for (bool bold : {false, true})
            ASSERT_NE(cache->Get("Wave " + std::to_string(size), static_cast<float>(size), bold).texture, nullptr)
                << size << (bold ? " bold" : "");
    // A stored line could be returned without touching the font, so the lines are dropped first.
    // By now 77 sizes in two weights, 154 fonts, have been asked for.
    cache->Clear();
    TextCache::Line again = cache->Get("Wave 12", 20, false);
    ASSERT_NE(again.texture, nullptr);
    EXPECT_FLOAT_EQ(again.width, first.width);
    EXPECT_FLOAT_EQ(again.height, first.height);
    EXPECT_GT(cache->Measure("Wave 12", 20, false), 0.0f);
}

TEST_F(TextCacheTest, AMissingFontDrawsNothingAndAMissingBoldFallsBackToTheRegular) {
    struct Case {
        const char* name;
        std::string regular, bold;
        bool regularDrawn, boldDrawn;
    };
    // The fallback goes one way: bold text may use the regular font, but regular text stays
    // undrawn when just the bold file exists.
    const Case cases[] = {
        {"both there", kRegular, kBold, true, true},
        {"no bold", kRegular, "/no/such/bold.ttf", true, true},
        {"no regular", "/no/such/regular.ttf", kBold, false, true},
        {"neither", "/no/such/regular.ttf", "/no/such/bold.ttf", false, false},
    };
    for (const Case& c : cases) {
        cache = std::make_unique<TextCache>(renderer, c.regular, c.bold);
        EXPECT_EQ(cache->Get("Start", 24, false).texture != nullptr, c.regularDrawn) << c.name;
        EXPECT_EQ(cache->Get("Start", 24, true).texture != nullptr, c.boldDrawn) << c.name;
    }
}

}  // namespace
