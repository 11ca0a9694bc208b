/*
 * Decides whether mirrored copies need shifting, and computes the shift. Needed filters by
 * renderer name, then relies on one ProbeMisplaces run whose answer is kept for the process.
 * Corrected doesn't consult that answer, so callers must ask Needed first.
 */
#include "engine/render/SoftwareCopyExFix.h"

#include <cstring>

#include "engine/render/SdlHandles.h"

namespace engine {

namespace {
constexpr int kProbeSide = 32;
constexpr float kProbeScale = 0.5f;
constexpr int kProbeViewportX = 16;  // logical: 8 pixels at the probe's scale
constexpr float kProbeCopyX = 16;    // logical, from the viewport's edge: 8 pixels more

bool WhiteAt(const SDL_Surface& surface, int x, int y) {
    Uint32 pixel = 0;
    // Assumes four bytes per pixel, as in the probe's ARGB8888 target; pitch counts bytes, not
    // pixels.
    std::memcpy(&pixel, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface.format, &r, &g, &b);
    return r > 128 && g > 128 && b > 128;
}
}  // namespace

bool SoftwareCopyExFix::Needed(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strcmp(info.name, "software") != 0) return false;
    // Initialised on the first call that gets past the name check, so other renderers never pay
    // for the probe.
    static const bool misplaces = ProbeMisplaces();
    return misplaces;
}

// A mirrored copy 8 logical pixels wide, 16 into a viewport that starts 16 in, at half scale: it belongs at
// pixels 16..19; the fault puts it at 12..15. Both lie inside the viewport, which clips the copy.
bool SoftwareCopyExFix::ProbeMisplaces() {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kProbeSide, kProbeSide, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target || !white) return false;
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_FillRect(white.get(), nullptr, SDL_MapRGB(white->format, 255, 255, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (!renderer) return false;
    bool misplaced = false;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, white.get())) {
        SDL_RenderSetScale(renderer, kProbeScale, kProbeScale);
        // Set after the scale because the rectangle is in logical units: x 16 becomes pixel 8, and
        // the width of 48 reaches the target's right edge at 32.
        SDL_Rect viewport{kProbeViewportX, 0, kProbeSide * 2 - kProbeViewportX, kProbeSide * 2};
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_FRect dst{kProbeCopyX, 0, 8, 8};
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
        // SDL may queue drawing, and the pixels are read straight from the surface next.
        SDL_RenderFlush(renderer);
        // Requiring white at 13 as well means a copy that drew nothing doesn't count as misplaced.
        misplaced = !WhiteAt(*target, 17, 1) && WhiteAt(*target, 13, 1);
        // Goes before the renderer, which frees its remaining textures when destroyed.
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    return misplaced;
}

SDL_FRect SoftwareCopyExFix::Corrected(SDL_Renderer* renderer, const SDL_FRect& dst) {
    SDL_Rect viewport{};
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_FRect moved = dst;
    // With the probe's numbers, 16 * (1 - 0.5) adds 8, so x becomes 24; the fault then gives (8 +
    // 24) * 0.5 = 16, the right pixel. At scale 1 nothing moves.
    moved.x += static_cast<float>(viewport.x) * (1 - scaleX);
    moved.y += static_cast<float>(viewport.y) * (1 - scaleY);
    return moved;
}

}  // namespace engine
