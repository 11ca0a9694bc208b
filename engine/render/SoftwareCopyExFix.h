#pragma once
// SDL's software renderer (2.26 at least) places a turned or mirrored copy wrongly when the logical screen
// is letterboxed: it adds the viewport's offset and then scales it with the copy, so the picture lands the
// offset times (1 - scale) short of where it belongs, and under wide bars off the screen. Whether the
// renderer at hand does this is probed once, on a tiny surface of its own, and the copies moved to
// compensate; a renderer that places them right is left alone.
#include <SDL2/SDL.h>

namespace engine {

class SoftwareCopyExFix {
public:
    // Whether `renderer` is SDL's software renderer and misplaces such copies.
    static bool Needed(SDL_Renderer* renderer);
    // Where to ask for a turned or mirrored copy meant for `dst` so that it lands there.
    static SDL_FRect Corrected(SDL_Renderer* renderer, const SDL_FRect& dst);

private:
    static bool ProbeMisplaces();
};

}  // namespace engine
