#pragma once
// Where frames go: a window or nowhere. Both backends see the same logical screen.
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class Keyboard;
class OverdrawMeter;
class Pointer;

// Milliseconds spent so far on what a window needs before its first frame.
struct BackendTimings {
    double renderer = 0;  // the window and its renderer
    double fonts = 0;     // opening the fonts
    double pictures = 0;  // reading and rasterising sprite images
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual BackendTimings timings() const { return {}; }
    // The frames' overdraw so far; none where nothing is drawn.
    virtual const OverdrawMeter* overdraw() const { return nullptr; }
    virtual bool IsHeadless() const = 0;
    // Window events: pointer input goes to the pointer's queue; returns false when the window was closed.
    // `focusChanged` reports showing and hiding of the game (minimise, focus loss).
    virtual bool PollEvents(Pointer& pointer, bool& shown) = 0;
    // Key presses seen by the last PollEvents; a backend without keys has none.
    virtual void PollKeys(Keyboard&) {}
    virtual void Present(const DrawList& list) = 0;
    // Whether the last Present drew (a frame that changed nothing need not be).
    virtual bool drewLastFrame() const { return false; }
    // Seconds the frame loop may wait, from now, before the next frame is worth making, when the screen
    // is quiet; 0 to keep the frame rate. A window that waits wakes for any input (WaitForInput).
    virtual double QuietWait() const { return 0; }
    // Waits up to `seconds`, less when input arrives.
    virtual void WaitForInput(double seconds);
    // Saves the last presented frame as PNG; false (with a message on stderr) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Width in pixels of a text at a font size, for layout; headless estimates it.
    virtual float MeasureText(const std::string& text, float fontSize, bool bold) = 0;
};

class HeadlessBackend : public RenderBackend {
public:
    bool IsHeadless() const override { return true; }
    bool PollEvents(Pointer&, bool&) override { return true; }
    void Present(const DrawList&) override {}
    bool SaveScreenshot(const std::string& path) override;
    float MeasureText(const std::string& text, float fontSize, bool) override {
        return static_cast<float>(text.size()) * fontSize * 0.55f;
    }
};

}  // namespace engine
