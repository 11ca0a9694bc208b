/*
 * Looks up glFlush once, when SDL reports an OpenGL renderer, then on each call draws a clear
 * point and restores the draw colour and blend mode it found.
 */
#include "engine/render/DrawnTextureRelease.h"

#include <cstring>

namespace engine {

DrawnTextureRelease::DrawnTextureRelease(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
    if (std::strncmp(info.name, "opengl", 6) != 0) return;  // "opengl" and "opengles2"
    _flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"));
}

void DrawnTextureRelease::operator()() const {
    if (!_flush) return;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(_renderer, &mode);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderDrawPoint(_renderer, 0, 0);
    // SDL batches draw commands, so the point must reach OpenGL before glFlush can push it on to
    // the driver.
    SDL_RenderFlush(_renderer);
    _flush();
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(_renderer, mode);
}

}  // namespace engine
