/*
 * Two scans of a surface's alpha, both reading 32-bit rows through the format's Amask. Each
 * answers from the format alone where it can, and gives the cautious answer (not opaque, or full
 * reach) for an empty surface, an unsupported format or a failed lock. Pixels are read only
 * between the lock and the unlock of surfaces that need them.
 */
#include "engine/render/PixelOpacity.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool EveryPixelOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat* format = surface.format;
    if (!format || surface.w <= 0 || surface.h <= 0) return false;
    if (SDL_HasColorKey(&surface)) return false;
    if (SDL_ISPIXELFORMAT_INDEXED(format->format)) return false;  // a palette may carry alpha
    // Indexed formats have no alpha mask either, so the palette test above has to come first.
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    // The flag ends both loops without a return, so a locked surface still reaches the unlock
    // below.
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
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

namespace {
// The farther of a pixel's two edges along one axis from the centre, over the half side: 0 .. 1.
float FarEdge(int index, int side) {
    float half = static_cast<float>(side) * 0.5f;
    float near = std::fabs(static_cast<float>(index) - half), far = std::fabs(static_cast<float>(index + 1) - half);
    return std::max(near, far) / half;
}
}  // namespace

// A 4 × 4 picture with only pixel (3, 1) visible has FarEdge 1 across and 0.5 down: (1 + 0.25) / 2
// = 0.625, whose root gives a reach of about 0.79.
float VisibleReach(SDL_Surface& surface) {
    const SDL_PixelFormat* format = surface.format;
    if (!format || surface.w <= 0 || surface.h <= 0) return 1;
    if (SDL_HasColorKey(&surface) || SDL_ISPIXELFORMAT_INDEXED(format->format)) return 1;
    if (format->Amask == 0 || format->BytesPerPixel != 4) return 1;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return 1;
    // In each row the farthest visible pixel is its first or its last.
    float farthest = 0;  // squared, in the square's units: (x² + y²) / 2
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        int first = 0;
        while (first < surface.w && (row[first] & format->Amask) == 0) ++first;
        // An empty row adds nothing, and skipping it guarantees that the backward search below
        // meets a visible pixel.
        if (first == surface.w) continue;
        int last = surface.w - 1;
        while ((row[last] & format->Amask) == 0) --last;
        float dx = std::max(FarEdge(first, surface.w), FarEdge(last, surface.w)), dy = FarEdge(y, surface.h);
        farthest = std::max(farthest, (dx * dx + dy * dy) * 0.5f);
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return std::min(1.0f, std::sqrt(farthest));
}

}  // namespace engine
