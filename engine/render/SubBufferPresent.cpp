#include "engine/render/SubBufferPresent.h"

#include <cstring>
#include <string>

namespace engine {

namespace {
#ifndef __EMSCRIPTEN__  // the browser's frames are never copied in parts
constexpr int kGlxScreen = 0x800C;  // glXQueryContext's attribute for the context's screen
constexpr const char* kExtension = "GLX_MESA_copy_sub_buffer";

bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    std::string padded = std::string(" ") + list + " ";
    return padded.find(std::string(" ") + word + " ") != std::string::npos;
}

template <class Fn>
Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}
#endif
}  // namespace

std::unique_ptr<SubBufferPresent> SubBufferPresent::Find(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return nullptr;
#else
    const char* video = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    if (!renderer || !video || std::strcmp(video, "x11") != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !info.name || std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    // A swap that waits for the screen's refresh is what vsync asks for; a copy would not wait.
    if (info.flags & SDL_RENDERER_PRESENTVSYNC) return nullptr;
    using CurrentContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    auto present = std::make_unique<SubBufferPresent>();
    present->_display = Lookup<CurrentDisplay>("glXGetCurrentDisplay");
    present->_drawable = Lookup<CurrentDrawable>("glXGetCurrentDrawable");
    present->_copy = Lookup<CopySubBuffer>("glXCopySubBufferMESA");
    auto context = Lookup<CurrentContext>("glXGetCurrentContext");
    auto query = Lookup<QueryContext>("glXQueryContext");
    auto extensions = Lookup<QueryExtensions>("glXQueryExtensionsString");
    if (!present->_display || !present->_drawable || !present->_copy || !context || !query || !extensions)
        return nullptr;
    // The renderer's context is current on the window once it has drawn.
    SDL_RenderFlush(renderer);
    void* display = present->_display();
    void* current = context();
    int screen = 0;
    if (!display || !current || present->_drawable() == 0 || query(display, current, kGlxScreen, &screen) != 0)
        return nullptr;
    if (!HasWord(extensions(display, screen), kExtension)) return nullptr;
    return present;
#endif
}

bool SubBufferPresent::Present(SDL_Renderer* renderer, const std::vector<PixelRect>& rects, int outputH) const {
    SDL_RenderFlush(renderer);
    void* display = _display();
    unsigned long drawable = _drawable();
    if (!display || drawable == 0) return false;
    // GL counts rows from the bottom.
    for (const PixelRect& r : rects) _copy(display, drawable, r.x, outputH - r.y - r.h, r.w, r.h);
    return true;
}

}  // namespace engine
