#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <thread>

#include "engine/render/PixelOpacity.h"
#include "engine/render/SvgRaster.h"

namespace engine {

namespace {

constexpr int kSmallestBucket = 8;
constexpr int kLargestBucket = 4096;
constexpr int kCoarseBucketsUpTo = 256;
// How far a texture's side may be from the one asked for and still stand in while the size changes: up to
// half again as small (a little soft while it moves) or twice as large.
constexpr float kStandInSmallest = 2.0f / 3.0f;
constexpr float kStandInLargest = 2.0f;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without pthreads an Emscripten build cannot start a std::thread; this holds the worker count at
// 1, and RunSideBySide then creates no helpers.
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

bool IsVectorFile(const std::string& file) {
    // Keeps size() - 4 from wrapping round on a short name, which would make substr throw.
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

bool ReadFile(const std::string& file, std::string& bytes, std::string& error) {
    std::size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (!data) {
        error = SDL_GetError();
        return false;
    }
    bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

// Adds the time of the scope to a total.
struct Stopwatch {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double& total;
    explicit Stopwatch(double& into) : total(into) {}
    ~Stopwatch() {
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// Runs job(0 .. count-1) on up to `threads` threads, the caller's among them.
template <class Job>
void RunSideBySide(std::size_t count, unsigned threads, const Job& job) {
    // Each thread takes the next index by an atomic increment, so an index goes to exactly one
    // thread and a slow job does not hold up the others.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    // Needs count and threads to be at least 1, or the subtraction wraps round. With 3 jobs and 4
    // threads, 2 helpers start and the caller is the third.
    unsigned extra = static_cast<unsigned>(std::min<std::size_t>(threads, count)) - 1;
    helpers.reserve(extra);
    for (unsigned t = 0; t < extra; ++t)
        helpers.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only when asked
        });
    work();
    // The helpers use this function's locals by reference, so they must all end before it returns.
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::size_t TextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.file);
    h ^= std::hash<int>()(k.width) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.height) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, int maxTextureSize, std::size_t capacity,
                           std::filesystem::path diskFolder)
    : _renderer(renderer),
      _maxTextureSize(maxTextureSize > 0 ? std::min(maxTextureSize, kLargestBucket) : kLargestBucket),
      _disk(std::move(diskFolder)),
      // The count is kept here, so the cache itself never drops an entry unseen.
      _textures(std::numeric_limits<std::size_t>::max()),
      _capacity(std::max<std::size_t>(capacity, 1)) {
    SetWorkers(std::max(1u, std::thread::hardware_concurrency()));
}

void TextureCache::SetWorkers(unsigned workers) { _workers = kHaveThreads ? std::clamp(workers, 1u, kMaxWorkers) : 1; }

int TextureCache::SizeBucket(float pixels, int maxSize) {
    // 8, 12, 16, 24, 32, 48, ... 256: never more than 1.5 times the drawn size. Above that a texture's waste
    // is megabytes, so the steps shrink to an eighth of the power of two below: at most 12.5 % over.
    int bucket = kSmallestBucket;
    while (bucket < maxSize && bucket < kCoarseBucketsUpTo && static_cast<float>(bucket) < pixels) {
        bool powerOfTwo = (bucket & (bucket - 1)) == 0;
        bucket = powerOfTwo ? bucket + bucket / 2 : bucket / 3 * 4;
    }
    if (bucket >= kCoarseBucketsUpTo && static_cast<float>(bucket) < pixels) {
        int octave = kCoarseBucketsUpTo;
        while (static_cast<float>(octave * 2) <= pixels && octave < maxSize) octave *= 2;
        int step = octave / 8;
        bucket = static_cast<int>(std::ceil(pixels / static_cast<float>(step))) * step;
    }
    return std::min(bucket, maxSize);
}

float TextureCache::RasterPixels(float logical, float pixelScale) {
    return logical * std::min(pixelScale, kMaxRasterScale);
}

TextureCache::Key TextureCache::KeyFor(const std::string& file, float pixelWidth, float pixelHeight) const {
    // Size 0 marks a bitmap, so all its drawn sizes share one entry. Vector art cannot get 0,
    // since _maxTextureSize is at least 1; Load and Prepare rely on this.
    if (!IsVectorFile(file)) return {file, 0, 0};
    return {file, SizeBucket(pixelWidth, _maxTextureSize), SizeBucket(pixelHeight, _maxTextureSize)};
}

void TextureCache::BeginFrame() {
    ++_frame;
    std::swap(_sizesBefore, _sizesNow);
    // Emptied, not erased: a frame's files are mostly the last one's, so their entries are reused as they are.
    for (auto& file : _sizesNow) file.second.clear();
    _standIns.clear();
}

SDL_Texture* TextureCache::Get(const std::string& file, float pixelWidth, float pixelHeight) {
    if (_failed.count(file)) return nullptr;
    Key key = KeyFor(file, pixelWidth, pixelHeight);
    if (Entry* found = _textures.Find(key)) {
        found->frame = _frame;
        return found->texture.get();
    }
    if (auto standIn = _standIns.find(key); standIn != _standIns.end())
        if (Entry* found = _textures.Find(standIn->second)) return found->texture.get();
    Stopwatch clock(_loadMs);
    return Upload(key, Load(key));
}

void TextureCache::Prepare(const std::vector<PictureRequest>& requests) {
    std::vector<Key> missing;
    for (const PictureRequest& r : requests) {
        Key key = KeyFor(std::string(r.file), r.pixelWidth, r.pixelHeight);
        bool resizing = Resizing(key.file, r.pixelWidth, r.pixelHeight);
        NoteSize(key.file, r.pixelWidth, r.pixelHeight);
        if (_failed.count(key.file)) continue;
        if (Entry* found = _textures.Find(key)) {
            found->frame = _frame;  // drawn this frame, so kept when room is made below
            continue;
        }
        // Bitmaps load on this thread, at upload; only vector art is worth a worker.
        if (key.width == 0) continue;
        if (const Key* near = resizing ? NearestSize(key) : nullptr) {
            _textures.Find(*near)->frame = _frame;
            _standIns[key] = *near;
            ++_drawnFromNearSize;
            continue;
        }
        if (std::find(missing.begin(), missing.end(), key) == missing.end()) missing.push_back(std::move(key));
    }
    if (missing.empty()) return;
    std::size_t room = 0;
    for (const Key& key : missing) room += RasterBytes(key);
    Trim(room);
    if (_beforeNewPictures) _beforeNewPictures();
    Stopwatch clock(_loadMs);
    // Largest first, in batches whose rasters together stay under the cap: a batch's rasters are all held
    // until they are uploaded.
    std::stable_sort(missing.begin(), missing.end(),
                     [](const Key& a, const Key& b) { return RasterBytes(a) > RasterBytes(b); });
    for (std::size_t first = 0; first < missing.size();) {
        std::size_t end = first + 1, batchBytes = RasterBytes(missing[first]);
        while (end < missing.size() && batchBytes + RasterBytes(missing[end]) <= kRastersInFlight)
            batchBytes += RasterBytes(missing[end++]);
        std::vector<Loaded> loaded(end - first);
        RunSideBySide(loaded.size(), _workers, [&](std::size_t i) { loaded[i] = Load(missing[first + i]); });
        for (std::size_t i = 0; i < loaded.size(); ++i) Upload(missing[first + i], std::move(loaded[i]));
        first = end;
    }
    ReturnFreedMemory();
}

bool TextureCache::Resizing(const std::string& file, float pixelWidth, float pixelHeight) const {
    auto before = _sizesBefore.find(file);
    if (before == _sizesBefore.end() || before->second.empty()) return false;
    std::pair<float, float> size{pixelWidth, pixelHeight};
    return std::find(before->second.begin(), before->second.end(), size) == before->second.end();
}

void TextureCache::NoteSize(const std::string& file, float pixelWidth, float pixelHeight) {
    std::vector<std::pair<float, float>>& sizes = _sizesNow[file];
    std::pair<float, float> size{pixelWidth, pixelHeight};
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
}

const TextureCache::Key* TextureCache::NearestSize(const Key& key) const {
    const Key* nearest = nullptr;
    float nearestGap = 0;
    auto near = [](float have, float want) {
        return have >= want * kStandInSmallest && have <= want * kStandInLargest;
    };
    _textures.ForEach([&](const Key& kept, const Entry&) {
        if (kept.file != key.file || kept.width == 0) return;
        float w = static_cast<float>(kept.width), h = static_cast<float>(kept.height);
        float wantW = static_cast<float>(key.width), wantH = static_cast<float>(key.height);
        if (!near(w, wantW) || !near(h, wantH)) return;
        // Ratios, so a texture twice as large is as near as one half the size; a tie goes to the larger.
        float gap = std::fabs(std::log((w * h) / (wantW * wantH)));
        if (!nearest || gap < nearestGap || (gap == nearestGap && kept.width > nearest->width)) {
            nearest = &kept;
            nearestGap = gap;
        }
    });
    return nearest;
}

std::size_t TextureCache::RasterBytes(const Key& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

bool TextureCache::Release(const std::string& file, float pixelWidth, float pixelHeight) {
    Key key = KeyFor(file, pixelWidth, pixelHeight);
    const Entry* entry = _textures.Find(key);
    if (!entry) return false;
    _bytes -= entry->bytes;
    _textures.Erase(key);
    return true;
}

// The rasters are freed once uploaded, but each worker's allocator arena keeps the pages: megabytes a big
// picture, held for the rest of the run unless handed back.
void TextureCache::ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

TextureCache::Loaded TextureCache::Load(const Key& key) const {
    if (key.width > 0) return LoadVector(key);
    Loaded loaded;
    loaded.surface.reset(IMG_Load(key.file.c_str()));
    if (!loaded.surface) loaded.error = IMG_GetError();
    return loaded;
}

TextureCache::Loaded TextureCache::LoadVector(const Key& key) const {
    Loaded loaded;
    std::string svg;
    if (!ReadFile(key.file, svg, loaded.error)) return loaded;
    PictureDiskCache::Key entry;
    if (_disk.enabled()) {
        // Keyed by a digest of the contents rather than the file name, so edited art does not pick
        // up its old raster. The size limit belongs to the key because it is also an input to
        // Rasterise.
        entry = {PictureDiskCache::Digest(svg), key.width, key.height, _maxTextureSize};
        if ((loaded.surface = _disk.Load(entry))) {
            loaded.fromDisk = true;
            return loaded;
        }
    }
    loaded.surface = SvgRaster::Rasterise(svg, key.width, key.height, _maxTextureSize, loaded.error);
    loaded.rasterised = loaded.surface != nullptr;
    // The entry is filled in only when the disk cache is enabled, hence the same test again.
    if (loaded.surface && _disk.enabled()) _disk.Store(entry, *loaded.surface);
    return loaded;
}

SDL_Texture* TextureCache::Upload(const Key& key, Loaded loaded) {
    if (!loaded.surface) return Fail(key.file, loaded.error);
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, loaded.surface.get()));
    if (!texture) return Fail(key.file, SDL_GetError());
    // The draw path reads the mode back: a picture without see-through pixels is drawn without blending.
    SDL_SetTextureBlendMode(texture.get(),
                            EveryPixelOpaque(*loaded.surface) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++_created;
    _rasterised += loaded.rasterised;
    _readFromDisk += loaded.fromDisk;
    return Keep(key, std::move(texture), VisibleReach(*loaded.surface));
}

SDL_Texture* TextureCache::Keep(const Key& key, TexturePtr texture, float reach) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
    std::size_t bytes = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)) * 4;
    Trim(bytes);
    _bytes += bytes;
    return _textures.Insert(key, Entry{std::move(texture), bytes, _frame, reach}).texture.get();
}

float TextureCache::Reach(const std::string& file, float pixelWidth, float pixelHeight) const {
    const Entry* entry = _textures.Peek(KeyFor(file, pixelWidth, pixelHeight));
    return entry ? entry->reach : 1.0f;
}

void TextureCache::Trim(std::size_t room) {
    while (const Entry* oldest = _textures.Oldest()) {
        bool full = _textures.size() >= _capacity || _bytes + room > _byteBudget;
        if (!full || oldest->frame == _frame) return;
        _bytes -= oldest->bytes;
        _textures.DropOldest();
    }
}

// Failure is recorded by file, not by size: one failed size blocks the file at every size, and
// Clear does not lift that.
SDL_Texture* TextureCache::Fail(const std::string& file, const std::string& why) {
    if (!_failed.insert(file).second) return nullptr;  // said once, though several sizes were asked
    std::cerr << "cogwork: cannot draw the sprite image '" << file << "': " << (why.empty() ? "unknown error" : why)
              << " (drawing a magenta box instead)\n";
    return nullptr;
}

}  // namespace engine
