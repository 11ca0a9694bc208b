// Which pictures may be drawn without blending: only those where no pixel lets anything through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/PixelOpacity.h"
#include "engine/render/SdlHandles.h"

namespace {

// paint may change the pixels or the surface's own settings, such as a colour key; opaque is the
// answer expected afterwards.
struct OpacityCase {
    const char* name;
    Uint32 format;
    std::function<void(SDL_Surface&)> paint;
    bool opaque;
};

// The colour is mapped through the surface's own format, so one painter serves the different byte
// orders and the format without alpha.
void FillOpaque(SDL_Surface& s) { SDL_FillRect(&s, nullptr, SDL_MapRGBA(s.format, 10, 20, 30, 255)); }

void OneSeeThroughPixel(SDL_Surface& s, int x, int y, Uint8 alpha) {
    FillOpaque(s);
    SDL_Rect one{x, y, 1, 1};
    // SDL_FillRect overwrites and doesn't blend, so the pixel ends up with exactly this alpha.
    SDL_FillRect(&s, &one, SDL_MapRGBA(s.format, 10, 20, 30, alpha));
}

class PixelOpacityTest : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(PixelOpacityTest, KnowsWhetherAnyPixelLetsThrough) {
    const OpacityCase& c = GetParam();
    engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, c.format));
    // Only the indexed format is made again, at 8 bits. The format's bit count can't simply be
    // passed as the depth: it is 24 for RGB888, whose pixels take four bytes.
    if (SDL_BITSPERPIXEL(c.format) == 8) surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 8, c.format));
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    c.paint(*surface);
    EXPECT_EQ(engine::EveryPixelOpaque(*surface), c.opaque);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelOpacityTest,
    ::testing::Values(OpacityCase{"AllOpaque", SDL_PIXELFORMAT_ARGB8888, FillOpaque, true},
                      OpacityCase{"AllOpaqueOtherByteOrder", SDL_PIXELFORMAT_RGBA32, FillOpaque, true},
                      OpacityCase{"AlmostOpaqueCorner", SDL_PIXELFORMAT_ARGB8888,
                                  [](SDL_Surface& s) { OneSeeThroughPixel(s, 0, 0, 254); }, false},
                      // The last pixel of the last row, past the row padding of a pitch.
                      OpacityCase{"LastPixelClear", SDL_PIXELFORMAT_RGBA32,
                                  [](SDL_Surface& s) { OneSeeThroughPixel(s, 32, 16, 0); }, false},
                      OpacityCase{"NoAlphaChannel", SDL_PIXELFORMAT_RGB888, FillOpaque, true},
                      OpacityCase{"ColourKeyed", SDL_PIXELFORMAT_RGB888,
                                  [](SDL_Surface& s) {
                                      FillOpaque(s);
                                      // No pixel has the key colour, as they are all 10, 20, 30,
                                      // yet the answer expected is false: having a colour key is
                                      // enough.
                                      SDL_SetColorKey(&s, SDL_TRUE, SDL_MapRGB(s.format, 0, 0, 0));
                                  },
                                  false},
                      OpacityCase{"Paletted", SDL_PIXELFORMAT_INDEX8, [](SDL_Surface&) {}, false}),
    [](const ::testing::TestParamInfo<OpacityCase>& info) { return std::string(info.param.name); });

// How far the visible pixels reach from the centre: their farthest corners, over the half-diagonal of the
// picture stretched to a square.
struct ReachCase {
    const char* name;
    int w, h;
    Uint32 format;
    std::vector<SDL_Rect> visible;
    float reach;
};

class VisibleReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(VisibleReachTest, ReachesTheFarthestCornerOfAVisiblePixel) {
    const ReachCase& c = GetParam();
    engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format));
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 0));
    for (const SDL_Rect& r : c.visible) SDL_FillRect(surface.get(), &r, SDL_MapRGBA(surface->format, 10, 20, 30, 1));
    EXPECT_NEAR(engine::VisibleReach(*surface), c.reach, 1e-5f);
}

// One step from the middle of a 16-pixel side is an eighth of its half.
const float kSideMiddle = std::sqrt((1.0f + 1.0f / 64) / 2);

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleReachTest,
    ::testing::Values(ReachCase{"NothingVisible", 16, 16, SDL_PIXELFORMAT_ARGB8888, {}, 0},
                      ReachCase{"FaintestCorner", 16, 16, SDL_PIXELFORMAT_ARGB8888, {{15, 15, 1, 1}}, 1},
                      ReachCase{"CentrePixel", 16, 16, SDL_PIXELFORMAT_RGBA32, {{8, 8, 1, 1}}, 0.125f},
                      ReachCase{"MiddleOfTheRightSide", 16, 16, SDL_PIXELFORMAT_ARGB8888, {{15, 8, 1, 1}}, kSideMiddle},
                      // The row's last visible pixel is farther out than its first.
                      ReachCase{"LastOfARowFarthest",
                                16,
                                16,
                                SDL_PIXELFORMAT_ARGB8888,
                                {{7, 7, 2, 2}, {8, 8, 1, 1}, {15, 8, 1, 1}},
                                kSideMiddle},
                      // The last row, past the row padding of a pitch; measured as if square.
                      ReachCase{"WideBottomMiddle", 33, 16, SDL_PIXELFORMAT_RGBA32, {{16, 15, 1, 1}},
                                std::sqrt((1.0f / (33 * 33) + 1.0f) / 2)},
                      ReachCase{"NoAlphaChannel", 16, 16, SDL_PIXELFORMAT_RGB888, {{8, 8, 1, 1}}, 1}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

}  // namespace
