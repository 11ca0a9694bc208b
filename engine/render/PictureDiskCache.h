#pragma once
// Rasterised pictures kept on disk between runs, so a start-up does not rasterise again what the last one
// already did. An entry is named after a digest of the art's bytes and the size it was asked for, and
// carries a header (magic, version, the rasteriser's version, size, digest, a checksum of its pixels): a
// damaged, truncated or stale entry reads as absent and is rebuilt. Entries are written to a temporary file
// renamed into place, so another game starting at the same time never reads half of one. Any failure only
// costs the time to rasterise again.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/SdlHandles.h"

namespace engine {

class PictureDiskCache {
public:
    static constexpr std::uint32_t kFormatVersion = 1;

    struct Key {
        std::string digest;  // of the art's bytes, from Digest
        int width = 0;       // the size asked for
        int height = 0;
        int maxSize = 0;  // the largest side the raster may have
    };

    // An empty folder keeps nothing.
    explicit PictureDiskCache(std::filesystem::path folder);

    // The folder of a program's cache for pictures: $XDG_CACHE_HOME/APP/pictures, else ~/.cache/APP/pictures;
    // empty when neither is known.
    static std::filesystem::path DefaultFolder(const std::string& appFolder);
    // Hex digest of a file's bytes.
    static std::string Digest(const std::string& bytes);
    // A checksum of a block of bytes, quick enough for a full screen of pixels.
    static std::uint64_t Checksum(const unsigned char* bytes, std::size_t size);

    // The stored picture, or nullptr when there is none that can be trusted.
    SurfacePtr Load(const Key& key) const;
    // Keeps a 32-bit RGBA surface; false when it could not be written (nothing is left half-written).
    bool Store(const Key& key, const SDL_Surface& surface) const;

    std::filesystem::path EntryPath(const Key& key) const;
    const std::filesystem::path& folder() const { return _folder; }
    bool enabled() const { return !_folder.empty(); }

private:
    std::filesystem::path _folder;
};

}  // namespace engine
