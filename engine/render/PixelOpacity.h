#pragma once
// Whether a picture covers every pixel it spans: such a picture is drawn without blending, which saves
// reading what lies under it.
#include <SDL2/SDL.h>

namespace engine {

// True when no pixel can let anything through: a format without alpha or colour key, or 32-bit pixels
// whose alpha is all 255. Formats it cannot read cheaply count as see-through.
bool EveryPixelOpaque(SDL_Surface& surface);

}  // namespace engine
