#include "web/DrawingBuffer.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace web {

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr float kLogicalWidth = 720, kLogicalHeight = 1280;
// The browser paces frames by the screen's refresh, 60 a second on phones.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
}  // namespace

DrawingBuffer* DrawingBuffer::_current = nullptr;

DrawingBuffer::DrawingBuffer(std::uint32_t windowId) : _windowId(windowId) {
    _current = this;
    Fit();
}

void DrawingBuffer::BeforeFrame(double nowMs) {
    if (_lastFrameMs > 0) _governor.AddFrame(nowMs - _lastFrameMs, kFrameBudgetMs);
    _lastFrameMs = nowMs;
    // Checked every frame, not only when the ratio moved: SDL or the page may have resized the buffer.
    Fit();
}

void DrawingBuffer::Fit() {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW <= 0 || cssH <= 0)
        return;
    auto device = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (device != _deviceRatio || cssW != _cssWidth || cssH != _cssHeight) {
        // A new screen or size: start again from the device's ratio with the floor this size needs.
        float text = engine::PixelRatioGovernor::kSmallestText *
                     engine::PixelRatioGovernor::CssPerLogical(static_cast<float>(cssW), static_cast<float>(cssH),
                                                               kLogicalWidth, kLogicalHeight);
        _governor.Reset(device, text);
        _deviceRatio = device;
        _cssWidth = cssW;
        _cssHeight = cssH;
    }
    int w = static_cast<int>(std::lround(cssW * _governor.ratio()));
    int h = static_cast<int>(std::lround(cssH * _governor.ratio()));
    int haveW = 0, haveH = 0;
    emscripten_get_canvas_element_size(kCanvas, &haveW, &haveH);
    _width = w;
    _height = h;
    if (haveW == w && haveH == h) return;
    // The window is made without SDL's high-DPI mode, so SDL's window size is the buffer's, in pixels: SDL
    // sets the canvas to it, and the renderer's viewport and the pointer's scale follow from its event.
    if (SDL_Window* window = SDL_GetWindowFromID(_windowId)) {
        SDL_SetWindowSize(window, w, h);
        ++_resizes;
    }
}

}  // namespace web
