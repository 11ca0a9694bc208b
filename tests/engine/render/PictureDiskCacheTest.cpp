/*
 * Checks that pictures stored on disk come back unchanged, and that whatever doesn't fit the key
 * or is damaged reads as absent. Each fixture test gets its own temporary folder with a cache
 * inside it, a key and a small picture. The usual path is Store, then a change to the key or to
 * the file's bytes, then Load. The remaining tests cover folders that can't be used, the default
 * folder taken from the environment, and the checksum.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/PictureDiskCache.h"
#include "support/SamePixels.h"
#include "support/TempDir.h"

namespace {

using testing_support::SamePixels;

using engine::PictureDiskCache;
using engine::SurfacePtr;

// Each channel follows its own formula, so swapped channels, rows or columns show up in a
// comparison. Pixel (3, 2) holds 21, 26, 1, 252.
SurfacePtr Gradient(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are reached through the pitch, which is in bytes and may be larger than 4 * w.
            // RGBA32 means the byte order R, G, B, A on any machine, so the bytes can be written
            // one by one.
            auto* p = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<unsigned char>(x * 7);
            p[1] = static_cast<unsigned char>(y * 13);
            p[2] = static_cast<unsigned char>(x ^ y);
            p[3] = static_cast<unsigned char>(255 - x);
        }
    return s;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, closed and flushed at the end of this statement, so a Load
    // straight after it sees the new bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureDiskCacheTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"cogwork-pictures"};
    // Declared after dir because its folder lies inside it; members are built in the order of
    // declaration.
    PictureDiskCache cache{dir / "pictures"};
    // The key asks for 24 by 16 while the picture is 24 by 17: the asked size and the raster size
    // are separate values and needn't agree.
    PictureDiskCache::Key key{PictureDiskCache::Digest("<svg width='3' height='2'/>"), 24, 16, 4096};
    SurfacePtr picture = Gradient(24, 17);
};

TEST_F(PictureDiskCacheTest, AStoredPictureReadsBackPixelForPixel) {
    EXPECT_FALSE(cache.Load(key)) << "nothing is stored yet";
    ASSERT_TRUE(cache.Store(key, *picture));
    SurfacePtr back = cache.Load(key);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SamePixels(*back, *picture));
    // Only the entry is left in the folder, no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.folder()), {}), 1);
}

// Each of the other keys differs in one part only: the digest, the asked width or the largest
// side. A part left out of the lookup would make its case load the stored picture.
TEST_F(PictureDiskCacheTest, AnotherKeyMisses) {
    ASSERT_TRUE(cache.Store(key, *picture));
    for (PictureDiskCache::Key other :
         {PictureDiskCache::Key{PictureDiskCache::Digest("<svg width='3' height='3'/>"), 24, 16, 4096},
          PictureDiskCache::Key{key.digest, 32, 16, 4096}, PictureDiskCache::Key{key.digest, 24, 16, 2048}})
        EXPECT_FALSE(cache.Load(other)) << other.width << "x" << other.height << " max " << other.maxSize;
}

// Each kind of damage an entry can suffer: it reads as absent, never as a picture.
struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
};

class PictureDiskCacheDamageTest : public PictureDiskCacheTest, public ::testing::WithParamInterface<Damage> {};

// By the layout given below, the pixels start at byte 76 and take 24 * 17 * 4 = 1632 bytes, 1708
// in all, so the middle byte, 854, is a pixel byte. Bytes 40 and 70 fall in the digest and the
// checksum. Swapping bytes 28 and 32 turns 24 by 17 into 17 by 24 on a little-endian machine; the
// pixel count stays the same, so the file's length can't give it away.
TEST_P(PictureDiskCacheDamageTest, ADamagedEntryIsNotTrusted) {
    ASSERT_TRUE(cache.Store(key, *picture));
    std::string bytes = ReadBytes(cache.EntryPath(key));
    GetParam().apply(bytes);
    WriteBytes(cache.EntryPath(key), bytes);
    EXPECT_FALSE(cache.Load(key)) << GetParam().what;
    // Storing again mends it.
    ASSERT_TRUE(cache.Store(key, *picture));
    EXPECT_TRUE(cache.Load(key));
}

// The header: magic (8); format version, rasteriser version, asked width and height, largest side, raster
// width and height (4 each); digest (32); checksum (8); then the pixels.
INSTANTIATE_TEST_SUITE_P(
    Entries, PictureDiskCacheDamageTest,
    ::testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                      Damage{"truncated in the header", [](std::string& b) { b.resize(20); }},
                      Damage{"truncated in the pixels", [](std::string& b) { b.resize(b.size() - 5); }},
                      Damage{"longer", [](std::string& b) { b += "xxxx"; }},
                      Damage{"one pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }},
                      Damage{"the last byte changed", [](std::string& b) { b.back() ^= 1; }},
                      Damage{"another magic", [](std::string& b) { b[0] = 'X'; }},
                      Damage{"another format version", [](std::string& b) { b[8] += 1; }},
                      Damage{"another rasteriser", [](std::string& b) { b[12] += 1; }},
                      Damage{"another asked width", [](std::string& b) { b[16] += 1; }},
                      Damage{"another asked height", [](std::string& b) { b[20] += 1; }},
                      Damage{"another largest side", [](std::string& b) { b[24] += 1; }},
                      Damage{"another raster width", [](std::string& b) { b[28] += 1; }},
                      Damage{"rows swapped for columns", [](std::string& b) { std::swap(b[28], b[32]); }},
                      Damage{"another digest", [](std::string& b) { b[40] ^= 0x55; }},
                      Damage{"another checksum", [](std::string& b) { b[70] ^= 1; }}),
    [](const auto& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores in these names, so "one pixel
        // changed" becomes one_pixel_changed. The cast is needed because isalnum is undefined for
        // negative values.
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeMadeStoresNothing) {
    // A plain file stands where a parent folder is needed, so creating the folder below it must
    // fail.
    std::ofstream(dir / "file") << "a file where the folder would go";
    PictureDiskCache blocked(dir / "file" / "pictures");
    EXPECT_FALSE(blocked.Store(key, *picture));
    EXPECT_FALSE(blocked.Load(key));
    PictureDiskCache none{std::filesystem::path()};
    EXPECT_FALSE(none.enabled());
    EXPECT_FALSE(none.Store(key, *picture));
}

// Each half spoils one thing: first a picture with three bytes a pixel under a good key, then a
// good picture under a digest with path separators in it.
TEST_F(PictureDiskCacheTest, OnlyRgbaSurfacesAndRealDigestsAreKept) {
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
    EXPECT_FALSE(cache.Store(key, *rgb));
    PictureDiskCache::Key odd{"../../escape", 24, 16, 4096};
    EXPECT_FALSE(cache.Store(odd, *picture));
    EXPECT_FALSE(cache.Load(odd));
}

TEST(PictureDiskCacheFolderTest, FollowsTheUsersCacheFolder) {
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. The old pointers
    // are later only compared with null, to tell an unset variable from an empty one.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(PictureDiskCache::DefaultFolder("app"), std::filesystem::path("/somewhere/cache/app/pictures"));
    // A relative XDG folder is not valid; the home's .cache is used instead.
    setenv("XDG_CACHE_HOME", "relative", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(PictureDiskCache::DefaultFolder("app"), std::filesystem::path("/home/someone/.cache/app/pictures"));
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(PictureDiskCache::DefaultFolder("app").empty());
    // Both variables are unset at this point, so one that wasn't set before the test simply stays
    // that way.
    if (oldXdg) setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST(PictureDiskCacheChecksumTest, EveryByteCounts) {
    std::string block(1000, 'a');
    auto sum = [](const std::string& b) {
        return PictureDiskCache::Checksum(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    };
    std::uint64_t base = sum(block);
    // The first and last byte, the two sides of byte 32, and one in the middle. A sum taken in
    // 32-byte steps would have a tail of 8 bytes after 992, and 999 lies in it.
    for (std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{32}, std::size_t{500}, std::size_t{999}}) {
        std::string changed = block;
        changed[at] = 'b';
        EXPECT_NE(sum(changed), base) << at;
    }
    // The bytes left are the same letter, so the difference has to come from the length.
    EXPECT_NE(sum(block.substr(0, 999)), base);
}

}  // namespace
