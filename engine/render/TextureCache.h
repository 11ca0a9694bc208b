#pragma once
// Sprite images as textures. Vector art is rasterised at the size it is drawn at, rounded up to a size
// bucket, so it stays crisp without a texture for every size a tween passes through; bitmaps load once.
// Rasters are kept on disk between runs when a folder is given, and a frame's new pictures are rasterised
// on worker threads; textures are always made on the caller's thread, which owns the renderer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/LruCache.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct PictureRequest {
    std::string_view file;  // read during Prepare only
    float pixelWidth = 0;
    float pixelHeight = 0;
};

class TextureCache {
public:
    static constexpr std::size_t kDefaultCapacity = 256;
    // Pictures no longer drawn (an earlier floor's backgrounds, a tween's passing sizes) give way once the
    // kept ones pass this; those drawn in the current frame are always kept. Room for a scene's small
    // pictures: the large still ones live on in the composed backdrop, and a returning one is read back
    // from the disk faster than it is drawn anew.
    static constexpr std::size_t kDefaultByteBudget = std::size_t{8} << 20;
    static constexpr unsigned kMaxWorkers = 4;
    // The rasters made side by side and not yet uploaded stay under this (one larger raster goes alone).
    static constexpr std::size_t kRastersInFlight = std::size_t{16} << 20;

    TextureCache(SDL_Renderer* renderer, int maxTextureSize, std::size_t capacity = kDefaultCapacity,
                 std::filesystem::path diskFolder = {});

    // The texture of `file` for drawing at pixelWidth × pixelHeight; nullptr when the file cannot be read
    // (reported once per file on stderr).
    SDL_Texture* Get(const std::string& file, float pixelWidth, float pixelHeight);
    // Makes the textures of every request not made yet, rasterising the vector art side by side, so a
    // frame that shows several new pictures waits for the slowest rather than for all in turn. Pictures
    // not drawn this frame give way to the budget first, so old and new are not all held at once.
    // A picture whose drawn size changed since the last frame (a zoom, a grow tween) is drawn from the
    // texture it already has at a near size, scaled, and rasterised at its own size once the size holds:
    // a zoom then costs two rasters, not one a size bucket, and the sizes in between are never held.
    void Prepare(const std::vector<PictureRequest>& requests);
    // Frees the texture of `file` at that drawn size, if kept: its pixels live on elsewhere (composed into
    // the backdrop). Asked for again, it is made again. False when there was none.
    bool Release(const std::string& file, float pixelWidth, float pixelHeight);

    // How far the visible pixels of the texture Get gives for that drawn size reach from its centre
    // (VisibleReach); 1, which claims every pixel, while there is no such texture.
    float Reach(const std::string& file, float pixelWidth, float pixelHeight) const;

    // The side a vector image is rasterised at for a drawn size: the next bucket up.
    static int SizeBucket(float pixels, int maxSize);
    // Pictures are rasterised at no more than this many pixels a logical pixel and scaled up above it, so a
    // big screen costs no more picture memory than a phone's.
    static constexpr float kMaxRasterScale = 2.0f;
    // The pixels to rasterise a side drawn `logical` logical pixels long at `pixelScale` target pixels each.
    static float RasterPixels(float logical, float pixelScale);
    // Threads that rasterise at once (1: all on the caller's thread). Builds without threads stay at 1.
    void SetWorkers(unsigned workers);
    unsigned workers() const { return _workers; }

    // Starts a frame: what it draws is kept whatever the budget.
    void BeginFrame();
    void SetByteBudget(std::size_t bytes) { _byteBudget = bytes; }
    // Called by Prepare once room is made for new pictures, before they are made: a renderer that holds on
    // to freed textures until it draws again can let go of them here.
    void SetBeforeNewPictures(std::function<void()> hook) { _beforeNewPictures = std::move(hook); }

    std::size_t size() const { return _textures.size(); }
    // The pixels of every texture kept, at four bytes a pixel.
    std::size_t bytes() const { return _bytes; }
    std::size_t texturesCreated() const { return _created; }
    // Vector rasters made from the art, and those read back from the disk instead.
    std::size_t rasterised() const { return _rasterised; }
    std::size_t readFromDisk() const { return _readFromDisk; }
    // Requests this frame drawn from a texture of another size while theirs changed.
    std::size_t standIns() const { return _standIns.size(); }
    // All such requests so far.
    std::size_t drawnFromNearSize() const { return _drawnFromNearSize; }
    // Time spent reading and rasterising images, all told.
    double loadMilliseconds() const { return _loadMs; }
    void Clear() {
        _textures.Clear();
        _bytes = 0;
    }

private:
    struct Key {
        std::string file;
        int width = 0;  // 0 for bitmaps, which have one size
        int height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        TexturePtr texture;
        std::size_t bytes = 0;
        std::uint64_t frame = 0;  // the last frame that drew it
        float reach = 1;          // VisibleReach of its pixels
    };
    // A picture made ready for upload; touches nothing shared, so workers can make several at once.
    struct Loaded {
        SurfacePtr surface;
        std::string error;
        bool fromDisk = false;
        bool rasterised = false;
    };

    Key KeyFor(const std::string& file, float pixelWidth, float pixelHeight) const;
    // Whether `file` was prepared in the previous frame, and at none of the sizes asked now.
    bool Resizing(const std::string& file, float pixelWidth, float pixelHeight) const;
    void NoteSize(const std::string& file, float pixelWidth, float pixelHeight);
    // The kept texture of the key's file nearest the key's size, if one is near enough to draw scaled.
    const Key* NearestSize(const Key& key) const;
    // The most a vector raster for the key can take, at four bytes a pixel.
    static std::size_t RasterBytes(const Key& key);
    Loaded Load(const Key& key) const;
    Loaded LoadVector(const Key& key) const;
    SDL_Texture* Upload(const Key& key, Loaded loaded);
    SDL_Texture* Fail(const std::string& file, const std::string& why);
    SDL_Texture* Keep(const Key& key, TexturePtr texture, float reach);
    // Drops the least recently drawn textures while over the count or the byte budget, never this frame's.
    void Trim(std::size_t room);
    static void ReturnFreedMemory();

    SDL_Renderer* _renderer;
    int _maxTextureSize;
    PictureDiskCache _disk;
    unsigned _workers = 1;
    LruCache<Key, Entry, KeyHash> _textures;
    std::size_t _capacity;
    std::size_t _byteBudget = kDefaultByteBudget;
    std::size_t _bytes = 0;
    std::uint64_t _frame = 1;
    std::function<void()> _beforeNewPictures;
    std::unordered_set<std::string> _failed;
    // The sizes each file was prepared at, this frame and the one before (none: not prepared then).
    using Sizes = std::unordered_map<std::string, std::vector<std::pair<float, float>>>;
    Sizes _sizesNow, _sizesBefore;
    std::unordered_map<Key, Key, KeyHash> _standIns;  // this frame's: asked for → drawn from
    std::size_t _created = 0;
    std::size_t _rasterised = 0;
    std::size_t _readFromDisk = 0;
    std::size_t _drawnFromNearSize = 0;
    double _loadMs = 0;
};

}  // namespace engine
