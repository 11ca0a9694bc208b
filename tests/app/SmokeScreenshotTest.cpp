// Checks the screenshot the window smoke run of ./test wrote: it must exist and show more than one colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

std::set<std::uint32_t> DistinctColours(SDL_Surface* surface, std::size_t enough) {
    std::set<std::uint32_t> colours;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return colours;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && colours.size() < enough; y += 4) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                           y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 4) colours.insert(row[x]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return colours;
}

}  // namespace

TEST(SmokeScreenshot, WindowRunWroteAPictureThatIsNotBlank) {
    const char* path = std::getenv("COGWORK_SMOKE_PNG");
    if (!path || !*path) GTEST_SKIP() << "COGWORK_SMOKE_PNG is not set (./test sets it after the window run)";
    SDL_Surface* shot = IMG_Load(path);
    ASSERT_NE(shot, nullptr) << "cannot read " << path << ": " << IMG_GetError();
    EXPECT_GE(shot->w, 360);
    EXPECT_GE(shot->h, 640);
    EXPECT_GT(shot->h, shot->w) << "the logical screen is portrait";
    // A blank or single-colour frame means nothing was drawn; the battle shows dozens of colours.
    EXPECT_GE(DistinctColours(shot, 16).size(), 16u);
    SDL_FreeSurface(shot);
}
