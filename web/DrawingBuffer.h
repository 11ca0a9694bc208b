#pragma once
// The canvas's drawing buffer, sized by what the frames can afford: its CSS size times the pixel ratio the
// governor chooses (the device's, capped, stepped down while frames run long). Checked before every
// frame, so a new device ratio (browser zoom, a window moved to another screen) or a new CSS size resizes it
// at once, even when the browser sends no resize event. SDL's own resize handling sets the buffer to the
// CSS size; the next frame puts the governed size back.
#include <cstdint>

#include "engine/render/PixelRatioGovernor.h"

namespace web {

class DrawingBuffer {
public:
    explicit DrawingBuffer(std::uint32_t windowId);

    // The one instance the page's probe reads; null before the game has started.
    static const DrawingBuffer* Current() { return _current; }

    // Before each frame: notes the time since the last one and resizes the buffer when it should change.
    void BeforeFrame(double nowMs);

    int width() const { return _width; }
    int height() const { return _height; }
    float ratio() const { return _governor.ratio(); }
    float deviceRatio() const { return _deviceRatio; }
    const engine::PixelRatioGovernor& governor() const { return _governor; }
    int resizes() const { return _resizes; }

private:
    void Fit();

    static DrawingBuffer* _current;
    std::uint32_t _windowId;
    engine::PixelRatioGovernor _governor;
    double _lastFrameMs = 0;
    float _deviceRatio = 0;
    double _cssWidth = 0, _cssHeight = 0;
    int _width = 0, _height = 0;
    int _resizes = 0;
};

}  // namespace web
