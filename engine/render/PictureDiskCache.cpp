/*
 * Keeps rasterised pictures on disk, one file for each source digest, asked size and largest side.
 * Store builds the whole entry in memory, header first and then rows without padding, writes it
 * under a temporary name and renames it into place. Load checks the header against the key, the
 * file's length and last the checksum; whatever does not match gives nullptr, so a stale or
 * damaged entry is simply a miss. Both must agree on the header's layout, so a change to it needs
 * a new format version.
 */
#include "engine/render/PictureDiskCache.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/crypto/Sha256.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'C', 'W', 'P', 'I', 'C', 'T', '\r', '\n'};
constexpr std::size_t kDigestBytes = 32;
// magic; format version, rasteriser version, asked width and height, largest side, raster width and height;
// digest; checksum of the pixels
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4 * 7 + kDigestBytes + 8;

// Packs SDL_image's linked version into one number, 1.2.3 as 0x010203. Load refuses an entry made
// under another one, since a different rasteriser may draw the same source differently.
std::uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<std::uint32_t>(v->major) << 16 | static_cast<std::uint32_t>(v->minor) << 8 | v->patch;
}

// Lowest byte first whatever the machine's order, as GetLE reads it back: 0x01020304 is written as
// 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}
std::uint64_t GetLE(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// `by` must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t v, int by) { return v << by | v >> (64 - by); }

// The checksum fills the header's last eight bytes, 68 to 75 of 76, so hashing the bytes before it
// leaves it out of its own sum.
constexpr std::size_t kChecksumAt = kHeaderBytes - 8;

// Covers the header before it too, so sizes that still multiply to the same length do not pass.
std::uint64_t EntryChecksum(const unsigned char* header, const unsigned char* pixels, std::size_t pixelBytes) {
    return PictureDiskCache::Checksum(header, kChecksumAt) * 0x9E3779B97F4A7C15ull ^
           PictureDiskCache::Checksum(pixels, pixelBytes);
}

// The digest as raw bytes; false when the text is not a digest this class made.
bool DigestBytes(const std::string& hex, unsigned char (&out)[kDigestBytes]) {
    // Only 64 lower-case hex digits pass. Load and Store test this before they build a path, so
    // the digest cannot bring a folder separator into the file name.
    if (hex.size() != 2 * kDigestBytes) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < kDigestBytes; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

}  // namespace

PictureDiskCache::PictureDiskCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path PictureDiskCache::DefaultFolder(const std::string& appFolder) {
    std::filesystem::path base;
    // Only absolute paths count: a relative XDG_CACHE_HOME falls through to HOME, and with neither
    // usable the result is an empty path.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = std::filesystem::path(home) / ".cache";
    if (base.empty()) return {};
    return base / appFolder / "pictures";
}

std::string PictureDiskCache::Digest(const std::string& bytes) { return Sha256::Hex(bytes); }

std::uint64_t PictureDiskCache::Checksum(const unsigned char* bytes, std::size_t size) {
    // Four independent lanes of 64-bit words keep the multiplier busy; each step is a bijection, so any
    // change to one word changes its lane.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                              0x082EFA98EC4E6C89ull};
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word;
            // Copied rather than cast, because the pixels of an entry in memory start at byte 76,
            // which need not be aligned for a 64-bit read. The word takes the machine's byte
            // order, and so does the checksum.
            std::memcpy(&word, bytes + i + 8 * k, 8);
            lanes[k] = RotateLeft(lanes[k] ^ word, 29) * kMultiplier;
        }
    }
    // Starting from the size sets inputs of different length apart. The tail goes in byte by byte:
    // 70 bytes make two rounds of 32 and six single steps.
    std::uint64_t h = size;
    for (std::uint64_t lane : lanes) h = RotateLeft(h ^ lane, 31) * kMultiplier;
    for (; i < size; ++i) h = RotateLeft(h ^ bytes[i], 7) * kMultiplier;
    return h ^ h >> 32;
}

std::filesystem::path PictureDiskCache::EntryPath(const Key& key) const {
    return _folder / (key.digest + "-" + std::to_string(key.width) + "x" + std::to_string(key.height) + "-" +
                      std::to_string(key.maxSize) + ".pict");
}

SurfacePtr PictureDiskCache::Load(const Key& key) const {
    unsigned char digest[kDigestBytes];
    if (!enabled() || !DigestBytes(key.digest, digest)) return nullptr;
    // Opened at its end so that tellg gives the file's size; the read position then goes back to
    // the start.
    std::ifstream in(EntryPath(key), std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::streamoff fileSize = in.tellg();
    unsigned char header[kHeaderBytes];
    in.seekg(0);
    if (fileSize < static_cast<std::streamoff>(kHeaderBytes) || !in.read(reinterpret_cast<char*>(header), kHeaderBytes))
        return nullptr;
    const unsigned char* p = header;
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0) return nullptr;
    p += sizeof kMagic;
    std::uint64_t format = GetLE(p, 4), rasteriser = GetLE(p + 4, 4), askedWidth = GetLE(p + 8, 4),
                  askedHeight = GetLE(p + 12, 4), maxSize = GetLE(p + 16, 4), width = GetLE(p + 20, 4),
                  height = GetLE(p + 24, 4);
    p += 28;
    if (format != kFormatVersion || rasteriser != RasteriserVersion()) return nullptr;
    // The header is checked although the name holds the same numbers, so an entry under a wrong
    // name is not taken for this key. A negative size in the key turns into a huge 64-bit value no
    // 32-bit field can equal.
    if (askedWidth != std::uint64_t(key.width) || askedHeight != std::uint64_t(key.height) ||
        maxSize != std::uint64_t(key.maxSize))
        return nullptr;
    if (std::memcmp(p, digest, kDigestBytes) != 0) return nullptr;
    p += kDigestBytes;
    std::uint64_t checksum = GetLE(p, 8);
    // Both sides are bounded before they are multiplied or any memory is taken for the pixels.
    if (width == 0 || height == 0 || width > maxSize || height > maxSize) return nullptr;
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
    // The length must fit exactly, so cut off and overlong files both fail here: 100 × 50 needs 76
    // + 20000 bytes.
    if (static_cast<std::uint64_t>(fileSize) != kHeaderBytes + pixelBytes) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    // Read straight into the picture: a full screen is megabytes, not worth a second copy.
    if (!surface || static_cast<std::size_t>(surface->pitch) != rowBytes) return nullptr;
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    if (!in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(pixelBytes))) return nullptr;
    if (EntryChecksum(header, pixels, pixelBytes) != checksum) return nullptr;
    return surface;
}

bool PictureDiskCache::Store(const Key& key, const SDL_Surface& surface) const {
    unsigned char digest[kDigestBytes];
    if (!enabled() || !DigestBytes(key.digest, digest) || key.width <= 0 || key.height <= 0) return false;
    if (surface.w > key.maxSize || surface.h > key.maxSize) return false;
    if (!surface.format || surface.format->format != SDL_PIXELFORMAT_RGBA32 || surface.w <= 0 || surface.h <= 0)
        return false;
    std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
    std::string entry;
    entry.reserve(kHeaderBytes + rowBytes * static_cast<std::size_t>(surface.h));
    entry.append(kMagic, sizeof kMagic);
    PutU32(entry, kFormatVersion);
    PutU32(entry, RasteriserVersion());
    PutU32(entry, static_cast<std::uint32_t>(key.width));
    PutU32(entry, static_cast<std::uint32_t>(key.height));
    PutU32(entry, static_cast<std::uint32_t>(key.maxSize));
    PutU32(entry, static_cast<std::uint32_t>(surface.w));
    PutU32(entry, static_cast<std::uint32_t>(surface.h));
    entry.append(reinterpret_cast<const char*>(digest), kDigestBytes);
    // Holds the checksum's place, so the pixels start at their final offset; the real value is
    // written over it once they are in.
    PutU64(entry, 0);
    // Rows are copied one at a time because the surface's pitch may be wider than its pixels,
    // while Load expects no padding.
    for (int y = 0; y < surface.h; ++y)
        entry.append(static_cast<const char*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch, rowBytes);
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry.data());
    std::uint64_t checksum = EntryChecksum(bytes, bytes + kHeaderBytes, entry.size() - kHeaderBytes);
    for (int i = 0; i < 8; ++i) entry[kChecksumAt + i] = static_cast<char>(checksum >> (8 * i) & 0xff);

    std::error_code ec;
    // The error is not looked at here: without the folder, opening the file below fails and Store
    // returns false.
    std::filesystem::create_directories(_folder, ec);
    static std::atomic<unsigned> counter{0};
    std::filesystem::path target = EntryPath(key);
    // The process id and counter keep processes and threads that store the same picture from
    // sharing a temporary file. It sits in the target's folder, since a rename does not work
    // across file systems.
    std::filesystem::path temporary =
        target.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
        // Closed before the test, so a failure while writing out the last buffered bytes, such as
        // a full disk, is noticed before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // On POSIX this replaces an older entry in one step, so a reader finds the old file or the
    // complete new one.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
