/*
 * Checks how SVG text becomes a surface that covers a requested box. The size read from the root
 * element leads to a covering box, and the art is rasterised once at that box. A local two-pass
 * routine serves as the reference, and its pixels are compared with the one-pass result for the
 * art in the content folder. Art whose root gives no usable size, and text that is not SVG, go
 * through the same entry point.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/render/SvgRaster.h"
#include "support/SamePixels.h"

namespace {

using testing_support::SamePixels;

using engine::RasterSize;
using engine::SurfacePtr;
using engine::SvgRaster;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Directory iteration has no fixed order, so the paths are sorted to keep failures in the same
// order from run to run.
std::vector<std::filesystem::path> ShippedArt() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(COGWORK_TEST_CONTENT_DIR "/art"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// How the art used to be made: fitted into the box first, and made again, larger, when that fell short of
// covering it.
SurfacePtr TwoPasses(const std::string& svg, int width, int height, int maxSize) {
    std::string error;
    SurfacePtr surface = SvgRaster::RasteriseInBox(svg, width, height, error);
    if (!surface) return nullptr;
    // Square art fitted into a 96x32 box comes out 32x32, so grow is max(96/32, 32/32) = 3 and the
    // second pass asks for 96x96.
    float grow = std::max(static_cast<float>(width) / static_cast<float>(surface->w),
                          static_cast<float>(height) / static_cast<float>(surface->h));
    if (grow <= SvgRaster::kShapeTolerance) return surface;
    // Rounding up keeps a fractional size from falling short of the box again. The sides are
    // capped separately, so very long art may stay smaller than the box in one direction.
    int w = std::min(static_cast<int>(std::ceil(static_cast<float>(surface->w) * grow)), maxSize);
    int h = std::min(static_cast<int>(std::ceil(static_cast<float>(surface->h) * grow)), maxSize);
    return SvgRaster::RasteriseInBox(svg, w, h, error);
}

struct RootCase {
    const char* svg;
    float width, height;  // 0: unreadable
};

class SvgNaturalSizeTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(SvgNaturalSizeTest, ReadsTheRootAsTheRasteriserDoes) {
    auto size = SvgRaster::ReadNaturalSize(GetParam().svg);
    // A zero width marks a root that must be refused. The other rows assert the optional first,
    // because it is dereferenced below.
    if (GetParam().width == 0) {
        EXPECT_FALSE(size) << GetParam().svg;
        return;
    }
    ASSERT_TRUE(size) << GetParam().svg;
    EXPECT_FLOAT_EQ(size->width, GetParam().width);
    EXPECT_FLOAT_EQ(size->height, GetParam().height);
}

// Pixel width and height win over the viewBox (192x256, not 10x10), and the viewBox's origin does
// not count towards its size. The stroke-width and svgfont rows catch matching on part of a name.
// Sizes in mm or percent are refused even beside a usable viewBox, as are an unclosed tag and a
// viewBox of zero width.
INSTANTIATE_TEST_SUITE_P(
    Roots, SvgNaturalSizeTest,
    ::testing::Values(
        RootCase{R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="256" viewBox="0 0 10 10">)", 192, 256},
        RootCase{R"(<?xml version="1.0"?><svg viewBox="0 0 64 40"/>)", 64, 40},
        RootCase{R"(<svg viewBox="-5,-5,30.5,20">)", 30.5f, 20},
        RootCase{R"(<svg width='12.5px' height = '8' >)", 12.5f, 8},
        RootCase{R"(<svg stroke-width="3" viewBox="0 0 48 24">)", 48, 24},
        RootCase{R"(<svgfont width="9"/><svg width="7" height="5">)", 7, 5},
        RootCase{R"(<svg width="10mm" height="10mm" viewBox="0 0 64 64">)", 0, 0},
        RootCase{R"(<svg width="50%" height="20">)", 0, 0}, RootCase{R"(<svg>)", 0, 0},
        RootCase{R"(<svg width="10" height="10)", 0, 0}, RootCase{"not art at all", 0, 0},
        RootCase{R"(<svg viewBox="0 0 0 10">)", 0, 0}));

// Every picture the game ships: one pass at the covering box makes exactly what the two passes made, for a
// box of the art's own shape, a wider one and a taller one.
TEST(SvgRasterTest, OnePassMakesWhatTwoPassesMadeForEveryShippedPicture) {
    auto files = ShippedArt();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::string svg = ReadText(file);
        // With an unreadable size Rasterise would need a first pass too, and the comparison below
        // would say nothing about the single pass.
        ASSERT_TRUE(SvgRaster::ReadNaturalSize(svg)) << file;
        for (RasterSize box : {RasterSize{48, 48}, RasterSize{96, 32}, RasterSize{24, 64}}) {
            std::string error;
            SurfacePtr once = SvgRaster::Rasterise(svg, box.width, box.height, 4096, error);
            SurfacePtr twice = TwoPasses(svg, box.width, box.height, 4096);
            ASSERT_TRUE(once && twice) << file << ": " << error;
            EXPECT_TRUE(SamePixels(*once, *twice))
                << file << " in " << box.width << "x" << box.height << ": " << once->w << "x" << once->h << " vs "
                << twice->w << "x" << twice->h;
        }
    }
}

TEST(SvgRasterTest, TheCoveringBoxStaysWithinTheLargestSide) {
    SvgRaster::NaturalSize wide{1200, 50};
    // Covering 256x256 takes a scale of max(256/1200, 256/50) = 5.12, which gives 6144x256; the
    // width is then cut to 1024 and the height stays.
    EXPECT_EQ(SvgRaster::CoveringBox(wide, 256, 256, 1024), (RasterSize{1024, 256}));
    EXPECT_EQ(SvgRaster::CoveringBox(wide, 1200, 50, 4096), (RasterSize{1200, 50}));
    // Within the tolerance the art is only fitted.
    EXPECT_EQ(SvgRaster::CoveringBox({100, 101}, 100, 100, 4096), (RasterSize{100, 100}));
}

// Art whose size the root does not give in pixels is still made to cover the box, by a first pass.
TEST(SvgRasterTest, ArtOfUnknownSizeStillCoversTheBox) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20mm" height="10mm" viewBox="0 0 20 10">)"
                      R"(<rect width="20" height="10" fill="#f00"/></svg>)";
    ASSERT_FALSE(SvgRaster::ReadNaturalSize(svg));
    std::string error;
    SurfacePtr surface = SvgRaster::Rasterise(svg, 64, 64, 4096, error);
    ASSERT_TRUE(surface) << error;
    EXPECT_GE(surface->w, 64);
    // The height is allowed to miss 64 by the shape tolerance, since a first pass that close is
    // not repeated.
    EXPECT_GE(static_cast<float>(surface->h) * SvgRaster::kShapeTolerance, 64.0f);
}

TEST(SvgRasterTest, TextThatIsNotArtFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(SvgRaster::Rasterise("this is not a picture", 32, 32, 4096, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
