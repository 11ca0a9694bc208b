#pragma once
// What of a picture shows: whether it covers every pixel it spans (then it is drawn without blending, which
// saves reading what lies under it), and how far from its centre anything of it shows (then a turning
// picture repaints no more than that circle).
#include <SDL2/SDL.h>

namespace engine {

// True when no pixel can let anything through: a format without alpha or colour key, or 32-bit pixels
// whose alpha is all 255. Formats it cannot read cheaply count as see-through.
bool EveryPixelOpaque(SDL_Surface& surface);

// How far from the picture's centre its visible pixels (alpha above 0) reach, to their farthest corners,
// as a share of the half-diagonal, measured where the picture is stretched to a square: 0 for a picture
// with nothing visible, 1 when a corner pixel shows or the format cannot be read cheaply. Drawn at W × H,
// every visible pixel lies within reach × max(W, H) / √2 of the centre, at any angle.
float VisibleReach(SDL_Surface& surface);

}  // namespace engine
