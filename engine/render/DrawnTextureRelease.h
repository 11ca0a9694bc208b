#pragma once
// Mesa's OpenGL drivers free a texture the last frame drew only once they draw something more, so pictures
// freed to make room for new ones would stay beside them while those are made: tens of megabytes at the
// end of a zoom. One blended, fully clear point, flushed, makes the driver let go of them; it changes no
// pixel. Where the renderer is not OpenGL this does nothing.
#include <SDL2/SDL.h>

namespace engine {

class DrawnTextureRelease {
public:
    explicit DrawnTextureRelease(SDL_Renderer* renderer);
    void operator()() const;
    bool active() const { return _flush != nullptr; }

private:
    using Flush = void (*)();
    SDL_Renderer* _renderer;
    Flush _flush = nullptr;
};

}  // namespace engine
