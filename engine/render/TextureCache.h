#pragma once
// Sprite images as textures. Vector art is rasterised at the size it is drawn at, rounded up to a size
// bucket, so it stays crisp without a texture for every size a tween passes through; bitmaps load once.
#include <cstddef>
#include <string>
#include <unordered_set>

#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class TextureCache {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    TextureCache(SDL_Renderer* renderer, int maxTextureSize, std::size_t capacity = kDefaultCapacity);

    // The texture of `file` for drawing at pixelWidth × pixelHeight; nullptr when the file cannot be read
    // (reported once per file on stderr).
    SDL_Texture* Get(const std::string& file, float pixelWidth, float pixelHeight);

    // The side a vector image is rasterised at for a drawn size: the next bucket up.
    static int SizeBucket(float pixels, int maxSize);

    std::size_t size() const { return _textures.size(); }
    std::size_t texturesCreated() const { return _created; }
    // Time spent reading and rasterising images, all told.
    double loadMilliseconds() const { return _loadMs; }
    void Clear() { _textures.Clear(); }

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

    SurfacePtr LoadVector(const std::string& file, int width, int height) const;
    SDL_Texture* Fail(const std::string& file, const char* why);

    SDL_Renderer* _renderer;
    int _maxTextureSize;
    LruCache<Key, TexturePtr, KeyHash> _textures;
    std::unordered_set<std::string> _failed;
    std::size_t _created = 0;
    double _loadMs = 0;
};

}  // namespace engine
