/*
 * Judges a surface by its format where that settles the answer, and otherwise scans 32-bit pixels
 * row by row until one has less than full alpha.
 */
#include "engine/render/PixelOpacity.h"

namespace engine {

bool EveryPixelOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat* format = surface.format;
    if (!format || surface.w <= 0 || surface.h <= 0) return false;
    if (SDL_HasColorKey(&surface)) return false;
    if (SDL_ISPIXELFORMAT_INDEXED(format->format)) return false;  // a palette may carry alpha
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    // Some surfaces expose their pixels only while locked; if the lock fails the answer is the
    // cautious one, false.
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        // The pitch is in bytes and can exceed four times the width, so rows are stepped as bytes
        // before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

}  // namespace engine
