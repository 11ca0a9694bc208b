#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

constexpr int kSmallestBucket = 8;
constexpr int kLargestBucket = 4096;
// Art drawn with another shape than its own still fills the box; rasterise again when it falls this short.
constexpr float kShapeTolerance = 1.02f;

bool IsVectorFile(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// The size fits inside the box, keeping the art's own shape.
SurfacePtr RasteriseInBox(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.file);
    h ^= std::hash<int>()(k.width) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.height) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, int maxTextureSize, std::size_t capacity)
    : _renderer(renderer),
      _maxTextureSize(maxTextureSize > 0 ? std::min(maxTextureSize, kLargestBucket) : kLargestBucket),
      _textures(capacity) {}

int TextureCache::SizeBucket(float pixels, int maxSize) {
    // 8, 12, 16, 24, 32, 48, ...: never more than 1.5 times the drawn size.
    int bucket = kSmallestBucket;
    while (bucket < maxSize && static_cast<float>(bucket) < pixels) {
        bool powerOfTwo = (bucket & (bucket - 1)) == 0;
        bucket = powerOfTwo ? bucket + bucket / 2 : bucket / 3 * 4;
    }
    return std::min(bucket, maxSize);
}

SDL_Texture* TextureCache::Get(const std::string& file, float pixelWidth, float pixelHeight) {
    if (_failed.count(file)) return nullptr;
    Key key{file, 0, 0};
    bool vector = IsVectorFile(file);
    if (vector) {
        key.width = SizeBucket(pixelWidth, _maxTextureSize);
        key.height = SizeBucket(pixelHeight, _maxTextureSize);
    }
    if (TexturePtr* found = _textures.Find(key)) return found->get();
    auto start = std::chrono::steady_clock::now();
    struct Clock {
        std::chrono::steady_clock::time_point start;
        double& total;
        ~Clock() {
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    } clock{start, _loadMs};

    SurfacePtr surface = vector ? LoadVector(file, key.width, key.height) : SurfacePtr(IMG_Load(file.c_str()));
    if (!surface) return Fail(file, IMG_GetError());
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) return Fail(file, SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    ++_created;
    return _textures.Insert(key, std::move(texture)).get();
}

SurfacePtr TextureCache::LoadVector(const std::string& file, int width, int height) const {
    SurfacePtr surface = RasteriseInBox(file, width, height);
    if (!surface || surface->w <= 0 || surface->h <= 0) return surface;
    float grow = std::max(static_cast<float>(width) / static_cast<float>(surface->w),
                          static_cast<float>(height) / static_cast<float>(surface->h));
    if (grow <= kShapeTolerance) return surface;
    int w = std::min(static_cast<int>(std::ceil(static_cast<float>(surface->w) * grow)), _maxTextureSize);
    int h = std::min(static_cast<int>(std::ceil(static_cast<float>(surface->h) * grow)), _maxTextureSize);
    SurfacePtr larger = RasteriseInBox(file, w, h);
    return larger ? std::move(larger) : std::move(surface);
}

SDL_Texture* TextureCache::Fail(const std::string& file, const char* why) {
    _failed.insert(file);
    std::cerr << "cogwork: cannot draw the sprite image '" << file << "': " << why
              << " (drawing a magenta box instead)\n";
    return nullptr;
}

}  // namespace engine
