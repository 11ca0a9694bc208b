/*
 * Checks the texture cache by what it returns and by its own counters, with vector art drawn
 * through SDL's software renderer. All caches of one test share the fixture's renderer, so a
 * picture from one can be compared byte for byte with the same picture from another. Most tests
 * play out frames: BeginFrame starts one, Prepare takes the requests of that frame together, and
 * Get hands out each texture. A byte budget, a disk folder or a change of size is then added to
 * see what is kept, read back or made again. The size tests at the end call static functions and
 * need no renderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

namespace {

using engine::PictureRequest;
using engine::SurfacePtr;
using engine::TextureCache;

const std::string kArt = COGWORK_TEST_CONTENT_DIR "/art/";

// Textures of a software renderer, read back by drawing them alone onto its surface.
class TextureCacheTest : public ::testing::Test {
protected:
    // Side of the square canvas in pixels. A larger texture is clipped when drawn, so tests with
    // bigger pictures compare sizes or pointers instead of pixels.
    static constexpr int kCanvas = 200;

    void SetUp() override {
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, kCanvas, kCanvas, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(canvas);
        // The renderer draws straight into the canvas's memory, which is how Picture can read the
        // result from the surface. The canvas must therefore outlive the renderer.
        renderer = SDL_CreateSoftwareRenderer(canvas.get());
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    // Runs even when an assertion in SetUp failed, so the renderer may still be null here. The
    // canvas is freed later, with the fixture's members.
    void TearDown() override {
        caches.clear();  // textures before their renderer
        if (renderer) SDL_DestroyRenderer(renderer);
    }

    // The vector holds pointers, so a returned reference stays valid while further caches are
    // added. Two caches given the same disk folder stand for two starts of the game.
    TextureCache& NewCache(std::filesystem::path disk = {}, unsigned workers = 1) {
        caches.push_back(std::make_unique<TextureCache>(renderer, 4096, TextureCache::kDefaultCapacity, disk));
        caches.back()->SetWorkers(workers);
        return *caches.back();
    }

    // The texture's size and its pixels as drawn unscaled at the corner.
    std::string Picture(SDL_Texture* texture) {
        // A drawn picture's text starts with a digit, so a missing texture can't be taken for one.
        if (!texture) return "none";
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // Clearing to transparent black removes what the previous picture left, which would
        // otherwise show around a smaller one and spoil the comparison.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        std::string picture = std::to_string(w) + "x" + std::to_string(h) + ":";
        // Rows are copied one at a time, 200 * 4 = 800 bytes each, because the surface's pitch may
        // be longer than a row and its padding isn't part of the picture.
        for (int y = 0; y < kCanvas; ++y)
            picture.append(static_cast<const char*>(canvas->pixels) + y * canvas->pitch,
                           static_cast<std::size_t>(kCanvas) * 4);
        return picture;
    }

    // Pictures of several shapes and sizes, one of them asked twice.
    std::vector<PictureRequest> Requests() {
        // Six requests but five pictures: files[0] at 100 by 100 comes twice, while at 20 by 20 it
        // is a picture of its own. The tests that expect a count of 5 depend on this.
        return {{files[0], 100, 100}, {files[1], 150, 40}, {files[2], 30, 90},
                {files[0], 100, 100}, {files[3], 64, 64},  {files[0], 20, 20}};
    }

    // Tests pick art by index, so the order matters: files[2] is the background that fills its box
    // and files[3] the gear whose reach is measured.
    std::vector<std::string> files{kArt + "icons/logo_gear.svg", kArt + "icons/deco_gear.svg",
                                   kArt + "backgrounds/bg_open_office_1.svg", kArt + "gears/main_gear_rotor.svg"};
    SurfacePtr canvas;
    SDL_Renderer* renderer = nullptr;
    std::vector<std::unique_ptr<TextureCache>> caches;
    testing_support::TempDir dir{"cogwork-textures"};
};

TEST_F(TextureCacheTest, PicturesMadeSideBySideEqualThoseMadeInTurn) {
    // Without the art both caches would give "none" and the comparison below would find them
    // equal.
    for (const std::string& file : files) ASSERT_TRUE(std::filesystem::exists(file)) << file;
    // This cache makes each picture when Get asks for it, the other makes them together with four
    // workers. Equal bytes show that neither the worker count nor the way of asking changes a
    // pixel.
    TextureCache& inTurn = NewCache({}, 1);
    TextureCache& sideBySide = NewCache({}, 4);
    sideBySide.Prepare(Requests());
    EXPECT_EQ(sideBySide.rasterised(), 5u) << "the repeated request is made once";
    for (const PictureRequest& r : Requests()) {
        std::string file(r.file);
        std::string expected = Picture(inTurn.Get(file, r.pixelWidth, r.pixelHeight));
        EXPECT_EQ(Picture(sideBySide.Get(file, r.pixelWidth, r.pixelHeight)), expected) << file;
    }
    EXPECT_EQ(sideBySide.rasterised(), 5u) << "Get found everything Prepare made";
    sideBySide.Prepare(Requests());
    EXPECT_EQ(sideBySide.texturesCreated(), 5u);
}

TEST_F(TextureCacheTest, PicturesNoLongerDrawnGiveWayToTheByteBudgetButNotThisFramesOwn) {
    TextureCache& cache = NewCache();
    constexpr float kSide = 128;
    // Measured from the texture itself, since its sides are those of the raster and not
    // necessarily the 128 px asked for. Four bytes a pixel is what bytes() has to agree with.
    auto bytesOf = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    };
    cache.BeginFrame();
    std::vector<SDL_Texture*> made;
    for (std::size_t f = 0; f < 4; ++f) made.push_back(cache.Get(files[f], kSide, kSide));
    for (SDL_Texture* t : made) ASSERT_TRUE(t);
    std::size_t all = 0;
    for (SDL_Texture* t : made) all += bytesOf(t);
    EXPECT_EQ(cache.bytes(), all);

    // Room for two of them: a frame that draws the last two keeps just those.
    cache.SetByteBudget(bytesOf(made[2]) + bytesOf(made[3]));
    // The new frame leaves all four pictures undrawn until Get asks for them again. With files[2]
    // and files[3] drawn, the budget is already full when the 40 px picture needs room, so
    // files[0] and files[1] go. Three remain, slightly over budget, because what this frame draws
    // isn't dropped.
    cache.BeginFrame();
    cache.Get(files[2], kSide, kSide);
    cache.Get(files[3], kSide, kSide);
    cache.Get(files[3], 40, 40);  // a new picture drops the oldest ones not drawn this frame
    EXPECT_EQ(cache.size(), 3u);
    std::size_t created = cache.texturesCreated();
    EXPECT_EQ(cache.Get(files[2], kSide, kSide), made[2]) << "the pictures in use were kept";
    // The unchanged count is needed beside the pointer check: a texture freed and made again could
    // land at the same address.
    EXPECT_EQ(cache.texturesCreated(), created);

    // Over budget with this frame's own pictures: all of them stay.
    cache.SetByteBudget(1);
    cache.BeginFrame();
    // The 40 px picture isn't drawn in this frame, so it goes, and the four drawn here stay
    // although the budget is a single byte. At least files[0] and files[1] have to be made again,
    // as they were dropped above.
    for (std::size_t f = 0; f < 4; ++f) ASSERT_TRUE(cache.Get(files[f], kSide, kSide));
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_GT(cache.texturesCreated(), created) << "a dropped picture is made again when it is drawn again";
}

TEST_F(TextureCacheTest, AReleasedPictureFreesItsBytesAndIsMadeAgainWhenAskedFor) {
    TextureCache& cache = NewCache();
    SDL_Texture* kept = cache.Get(files[1], 96, 96);
    ASSERT_TRUE(kept);
    std::size_t keptBytes = cache.bytes();
    ASSERT_TRUE(cache.Get(files[2], 200, 200));
    ASSERT_EQ(cache.size(), 2u);

    // The size passed to Release is turned into a bucket as in Get, so 250 by 210 finds the
    // texture made for 200 by 200. Its bytes must leave the total along with it, or the budget
    // would count pictures that are gone.
    EXPECT_TRUE(cache.Release(files[2], 250, 210)) << "a size of the same bucket names the same picture";
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), keptBytes);
    EXPECT_FALSE(cache.Release(files[2], 200, 200)) << "already gone";
    EXPECT_FALSE(cache.Release(files[1], 300, 300)) << "not at that size";
    EXPECT_EQ(cache.Get(files[1], 96, 96), kept) << "the other picture stays";

    std::size_t created = cache.texturesCreated();
    EXPECT_TRUE(cache.Get(files[2], 200, 200));
    EXPECT_EQ(cache.texturesCreated(), created + 1);
    EXPECT_GT(cache.bytes(), keptBytes);
}

// The main gear's teeth reach 125.5 of the 128 units from its centre to a side (a little more with their
// soft edges); a background covers its box.
TEST_F(TextureCacheTest, APicturesReachIsKnownOnlyWhileItsTextureIsKept) {
    TextureCache& cache = NewCache();
    const std::string& gear = files[3];
    EXPECT_EQ(cache.Reach(gear, 150, 150), 1.0f) << "not made yet: its whole box";
    ASSERT_TRUE(cache.Get(gear, 150, 150));
    float reach = cache.Reach(gear, 150, 150);
    // Reach is a fraction of the distance from the centre to a corner. The teeth reach 125.5 / 128
    // = 0.980 of half a side, and dividing by the square root of 2 gives about 0.693. The upper
    // limit of 0.72 leaves room for the soft edges.
    EXPECT_GE(reach, 125.5f / 128 / std::sqrt(2.0f));
    EXPECT_LE(reach, 0.72f);
    EXPECT_EQ(cache.Reach(gear, 140, 140), reach) << "a size of the same bucket names the same texture";
    EXPECT_EQ(cache.Reach(gear, 40, 40), 1.0f) << "not made at that size";
    ASSERT_TRUE(cache.Get(files[2], 200, 200));
    // Here 1 is a measured value, since the background fills its corners. It is the same number an
    // unknown picture gets, so a caller can't tell the two apart.
    EXPECT_EQ(cache.Reach(files[2], 200, 200), 1.0f);
    ASSERT_TRUE(cache.Release(gear, 150, 150));
    EXPECT_EQ(cache.Reach(gear, 150, 150), 1.0f) << "released: no longer known";
}

TEST_F(TextureCacheTest, RoomForNewPicturesIsNeverMadeFromOnesThisFrameDraws) {
    // A bitmap is loaded when drawn, not prepared, but a frame that prepares it is drawing it.
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(pixels);
    std::string bitmap = (dir.path() / "tile.bmp").string();
    ASSERT_EQ(SDL_SaveBMP(pixels.get(), bitmap.c_str()), 0) << SDL_GetError();
    TextureCache& cache = NewCache();
    cache.BeginFrame();
    SDL_Texture* tile = cache.Get(bitmap, 16, 16);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(cache.Get(files[0], 64, 64));

    cache.SetByteBudget(1);  // every new picture needs room
    cache.BeginFrame();
    std::size_t created = cache.texturesCreated();
    // No Get has asked for the bitmap in this frame when room is made, so its place in the request
    // list is all that protects it. Were it dropped, the Get below would load it again and the
    // count would rise by two.
    cache.Prepare({{bitmap, 16, 16}, {files[1], 64, 64}});
    EXPECT_EQ(cache.Get(bitmap, 16, 16), tile);
    EXPECT_EQ(cache.texturesCreated(), created + 1) << "only the new vector picture was made";
    EXPECT_EQ(cache.size(), 2u) << "the picture not drawn this frame gave way";
}

TEST_F(TextureCacheTest, VectorArtIsMadeOnceAtTheBucketItIsDrawnAt) {
    TextureCache& cache = NewCache();
    // A wide box for square art: the raster covers it, so the drawn picture is stretched, never blurred.
    SDL_Texture* texture = cache.Get(files[0], 150, 40);
    ASSERT_TRUE(texture);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // The longer side of the box, 150, picks the bucket. Square art gets that size both ways, so
    // the height follows the width and not the 40 px asked for.
    EXPECT_EQ(w, TextureCache::SizeBucket(150, 4096));
    EXPECT_EQ(h, w);
    EXPECT_EQ(cache.rasterised(), 1u);
    EXPECT_EQ(cache.Get(files[0], 140, 35), texture) << "the same bucket";
    EXPECT_EQ(cache.rasterised(), 1u);
}

// A zoom: the picture grows a little every frame for a while, then holds.
TEST_F(TextureCacheTest, APictureWhoseSizeChangesIsDrawnFromTheOneItHasUntilTheSizeHolds) {
    TextureCache& cache = NewCache();
    // One frame in the order a cache expects, returning the texture to draw. standIns() is read
    // after it and counts that frame alone, which is why the loop below adds the values up.
    auto frame = [&](float side) {
        cache.BeginFrame();
        cache.Prepare({{files[2], side, side}});
        return cache.Get(files[2], side, side);
    };
    auto sideOf = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return w;
    };
    SDL_Texture* start = frame(300);
    ASSERT_TRUE(start);
    ASSERT_EQ(cache.rasterised(), 1u);
    std::size_t framesStoodIn = 0;
    for (float side = 310; side <= 440; side += 10) {
        EXPECT_EQ(frame(side), start) << side << " px: drawn from the raster it has";
        framesStoodIn += cache.standIns();
    }
    EXPECT_EQ(cache.rasterised(), 1u) << "no raster for the sizes passed through";
    EXPECT_GE(framesStoodIn, 10u) << "the sizes past the first raster's bucket";

    SDL_Texture* held = frame(440);  // the same size as the frame before
    // A cache with no raster of this file has nothing to stand in, so it makes the size at once
    // and shows what a settled picture should measure.
    TextureCache& fresh = NewCache();
    EXPECT_EQ(sideOf(held), sideOf(fresh.Get(files[2], 440, 440))) << "made at its own size once it holds";
    EXPECT_EQ(cache.standIns(), 0u);
    EXPECT_EQ(cache.rasterised(), 2u);

    // Too far from any raster it has (over twice the size): made at once, even while it grows.
    SDL_Texture* far = frame(1000);
    // 1000 is about 2.3 times 440, the nearest raster there is, so waiting for the size to hold
    // would mean stretching it too far.
    EXPECT_EQ(sideOf(far), sideOf(fresh.Get(files[2], 1000, 1000)));
    EXPECT_EQ(cache.rasterised(), 3u);
    // Shrinking back to a size it has is no raster at all.
    EXPECT_EQ(frame(440), held);
    EXPECT_EQ(cache.rasterised(), 3u);
}

TEST_F(TextureCacheTest, APictureNewToTheFrameOrAnotherFilesSizeNeverStandsIn) {
    TextureCache& cache = NewCache();
    cache.BeginFrame();
    cache.Prepare({{files[0], 100, 100}, {files[1], 100, 100}});
    ASSERT_EQ(cache.rasterised(), 2u);
    // files[1] at a new size in the next frame, files[0] not drawn then and back at another size after.
    cache.BeginFrame();
    // Being prepared in the frame before is enough to count as drawn, without a Get. The 100 px
    // raster of files[1] therefore stands in for 150 px.
    cache.Prepare({{files[1], 150, 150}});
    EXPECT_EQ(cache.standIns(), 1u);
    cache.BeginFrame();
    cache.Prepare({{files[0], 150, 150}, {files[3], 150, 150}});
    EXPECT_EQ(cache.standIns(), 0u) << "neither was drawn in the frame before";
    // Two rasters from the first frame and two from this one. files[0] still has its 100 px raster
    // but missed a frame, and files[3] has none of its own, so both are made at once.
    EXPECT_EQ(cache.rasterised(), 4u);
}

TEST_F(TextureCacheTest, TheHookBeforeNewPicturesRunsOnceRoomIsMadeAndOnlyWhenThereIsAnyToMake) {
    TextureCache& cache = NewCache();
    // One entry for each call of the hook, holding the number of pictures kept at that moment. The
    // length shows how often it ran and the values show when.
    std::vector<std::size_t> keptAtHook;
    cache.SetBeforeNewPictures([&] { keptAtHook.push_back(cache.size()); });
    cache.BeginFrame();
    cache.Prepare({{files[0], 100, 100}, {files[1], 100, 100}});
    ASSERT_EQ(keptAtHook.size(), 1u);
    EXPECT_EQ(keptAtHook[0], 0u) << "before the new pictures are made";

    cache.BeginFrame();
    cache.Prepare({{files[0], 100, 100}, {files[1], 100, 100}});
    EXPECT_EQ(keptAtHook.size(), 1u) << "nothing new to make";

    cache.SetByteBudget(1);  // the two not drawn next give way
    cache.BeginFrame();
    cache.Prepare({{files[2], 100, 100}});
    ASSERT_EQ(keptAtHook.size(), 2u);
    EXPECT_EQ(keptAtHook[1], 0u) << "the pictures making room were already dropped";
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, TheDiskGivesBackWhatWasRasterised) {
    TextureCache& cold = NewCache(dir / "pictures", 4);
    cold.Prepare(Requests());
    EXPECT_EQ(cold.rasterised(), 5u);
    EXPECT_EQ(cold.readFromDisk(), 0u);

    // The first cache is still alive here, so its entries have to be on disk by the time Prepare
    // returns, not when the cache is destroyed.
    TextureCache& warm = NewCache(dir / "pictures", 4);
    warm.Prepare(Requests());
    EXPECT_EQ(warm.rasterised(), 0u);
    EXPECT_EQ(warm.readFromDisk(), 5u);
    // Has no folder and rasterises everything itself, so equal pictures show that the trip through
    // the disk changes no pixel.
    TextureCache& fresh = NewCache();
    for (const PictureRequest& r : Requests()) {
        std::string file(r.file);
        EXPECT_EQ(Picture(warm.Get(file, r.pixelWidth, r.pixelHeight)),
                  Picture(fresh.Get(file, r.pixelWidth, r.pixelHeight)))
            << file;
    }
}

TEST_F(TextureCacheTest, ChangedArtIsRasterisedAgainAndABrokenEntryIsRebuilt) {
    std::filesystem::path art = dir / "art.svg";
    std::filesystem::copy_file(files[0], art);
    // Leaves an entry on disk for this path and size, which the caches below must first reject and
    // later find damaged.
    NewCache(dir / "pictures").Get(art.string(), 64, 64);

    // Other art under the same name: its old raster is not used.
    std::filesystem::copy_file(files[1], art, std::filesystem::copy_options::overwrite_existing);
    TextureCache& changed = NewCache(dir / "pictures");
    std::string picture = Picture(changed.Get(art.string(), 64, 64));
    EXPECT_EQ(changed.rasterised(), 1u);
    EXPECT_EQ(picture, Picture(NewCache().Get(art.string(), 64, 64)));

    // Every entry cut short: each is made again, and mended for the next start.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pictures"))
        std::filesystem::resize_file(entry.path(), 100);
    TextureCache& broken = NewCache(dir / "pictures");
    EXPECT_EQ(Picture(broken.Get(art.string(), 64, 64)), picture);
    EXPECT_EQ(broken.rasterised(), 1u);
    // Reading the entry back proves that the cache before it replaced the cut file with a whole
    // one.
    TextureCache& mended = NewCache(dir / "pictures");
    mended.Get(art.string(), 64, 64);
    EXPECT_EQ(mended.readFromDisk(), 1u);
}

TEST_F(TextureCacheTest, AFolderThatCannotBeWrittenCostsOnlyTime) {
    // A plain file in place of the parent folder makes creating the folder fail for any user,
    // which permission bits would not do for root. The temporary stream closes the file before the
    // cache is built.
    std::ofstream(dir / "blocked") << "a file, not a folder";
    TextureCache& cache = NewCache(dir / "blocked" / "pictures", 4);
    cache.Prepare(Requests());
    EXPECT_EQ(cache.rasterised(), 5u);
    EXPECT_NE(cache.Get(files[1], 150, 40), nullptr);
}

TEST_F(TextureCacheTest, AMissingFileFailsAloneAndOnce) {
    TextureCache& cache = NewCache(dir / "pictures", 4);
    std::string missing = (dir / "gone.svg").string();
    std::string notArt = (dir / "text.svg").string();
    std::ofstream(notArt) << "plain words";
    ::testing::internal::CaptureStderr();
    // The missing file is asked for at two sizes, and again by Get below while stderr is still
    // captured, so a repeated message would be caught. The good picture sits between the bad ones
    // to show that they don't take it with them.
    cache.Prepare({{missing, 50, 50}, {files[0], 50, 50}, {notArt, 50, 50}, {missing, 60, 60}});
    EXPECT_EQ(cache.Get(missing, 50, 50), nullptr);
    EXPECT_EQ(cache.Get(notArt, 50, 50), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(cache.Get(files[0], 50, 50), nullptr);
    // The first and last place being equal means the name occurs at most once. Both are npos when
    // it doesn't occur at all, so the next check is needed as well.
    EXPECT_EQ(said.find(missing), said.rfind(missing)) << said;
    EXPECT_NE(said.find(missing), std::string::npos) << said;
    EXPECT_NE(said.find(notArt), std::string::npos) << said;
}

}  // namespace

namespace {

struct BucketCase {
    float pixels;
    float mostOver;  // the bucket is at most this many times the drawn size
};

TEST(TextureCacheSizes, BucketsCoverTheDrawnSizeWithLittleWasteWhereItCostsMegabytes) {
    // The allowance is tighter for large pictures because the cost grows with the square of the
    // side: at 1152 px, 1.5 times would be 1728 * 1728 * 4, about 12 MB, against under 7 MB for
    // 1.125 times.
    for (BucketCase c :
         {BucketCase{5, 1.6f}, BucketCase{100, 1.5f}, BucketCase{200, 1.5f}, BucketCase{257, 1.125f},
          BucketCase{700, 1.125f}, BucketCase{1152, 1.125f}, BucketCase{1229, 1.125f}, BucketCase{3000, 1.125f}}) {
        int bucket = engine::TextureCache::SizeBucket(c.pixels, 4096);
        EXPECT_GE(static_cast<float>(bucket), c.pixels) << c.pixels << " px: never blurred by a smaller raster";
        EXPECT_LE(static_cast<float>(bucket), std::max(c.pixels * c.mostOver, 8.0f * 1.0f)) << c.pixels << " px";
    }
    // The one case here where the bucket is smaller than the drawn size, since the limit wins over
    // covering it.
    EXPECT_EQ(engine::TextureCache::SizeBucket(5000, 4096), 4096) << "the renderer's largest texture at most";
    // A size a tween passes through shares its bucket with its neighbours.
    EXPECT_EQ(engine::TextureCache::SizeBucket(1100, 4096), engine::TextureCache::SizeBucket(1150, 4096));
}

// A logical size, the screen pixels to each logical one, and the raster size expected from the
// two.
struct RasterCase {
    float logical, scale, pixels;
};

TEST(TextureCacheSizes, PicturesAreRasterisedAtMostAtTwiceTheirLogicalSize) {
    // Below a scale of 2 the result is the plain product, 100 * 0.625 = 62.5. Above it the scale
    // counts as 2, so 100 at 3 gives 200, and 768 at 6 gives 1536 instead of 4608.
    for (RasterCase c : {RasterCase{100, 0.625f, 62.5f}, RasterCase{100, 1.5f, 150}, RasterCase{100, 2, 200},
                         RasterCase{100, 3, 200}, RasterCase{768, 6, 1536}}) {
        EXPECT_FLOAT_EQ(engine::TextureCache::RasterPixels(c.logical, c.scale), c.pixels)
            << c.logical << " logical px at " << c.scale << " px each";
    }
}

}  // namespace
