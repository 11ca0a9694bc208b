#pragma once
// Shows parts of the window's back buffer without swapping it (GLX_MESA_copy_sub_buffer, which Mesa's
// drivers have, llvmpipe's included). The back buffer is never exchanged, so it always holds the last
// frame: the next frame need draw only what changed. Found only where SDL draws with OpenGL on X11 and the
// extension is there; elsewhere (the browser, Wayland, other drivers) frames are swapped whole as usual.
#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/render/RedrawPlan.h"

namespace engine {

class SubBufferPresent {
public:
    // nullptr where the window cannot be shown this way.
    static std::unique_ptr<SubBufferPresent> Find(SDL_Renderer* renderer);

    // Sends SDL's queued drawing to the back buffer, then shows `rects` (target pixels, top-left origin) of
    // it on a target `outputH` pixels high. False, showing nothing, when the window's drawable is not current.
    bool Present(SDL_Renderer* renderer, const std::vector<PixelRect>& rects, int outputH) const;

private:
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);

    CurrentDisplay _display = nullptr;
    CurrentDrawable _drawable = nullptr;
    CopySubBuffer _copy = nullptr;
};

}  // namespace engine
