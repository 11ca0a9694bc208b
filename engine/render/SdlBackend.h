#pragma once
// The window: draws each frame's list straight at the window's pixels, the logical screen scaled to fit and
// letterboxed in a resizable window, and turns mouse, touch and focus events into pointer input and
// visibility.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/render/Backdrop.h"
#include "engine/render/IdleFrames.h"
#include "engine/render/OverdrawMeter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/RedrawPlan.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SubBufferPresent.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct SdlBackendOptions {
    std::string title = "Cogwork Office";
    int windowWidth = 450;  // portrait
    int windowHeight = 800;
    bool fitScreen = true;  // shrink the window, shape kept, to the screen's free area when it is larger
    int screenWidth = 720;  // logical screen the draw list is in, 9:16
    int screenHeight = 1280;
    bool vsync = false;     // the engine paces frames itself
    bool software = false;  // skip the accelerated renderer
    // Draw only what changed where the window's back buffer is known to keep the last frame.
    bool partialFrames = true;
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path pictureCache;  // rasterised pictures kept between runs; empty keeps none
    // Called on this thread once SDL's video has started, before the window and renderer are made (the
    // slowest part of opening): work started here overlaps them.
    std::function<void()> whileWindowOpens;
};

class SdlBackend : public RenderBackend {
public:
    // nullptr, with the reason in `error`, when the window cannot open.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);

    // Prefer Create; a backend whose window failed to open reports it in error() and draws nothing.
    explicit SdlBackend(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool IsHeadless() const override { return false; }
    bool PollEvents(Pointer& pointer, bool& shown) override;
    void PollKeys(Keyboard& keyboard) override;
    void Present(const DrawList& list) override;
    bool drewLastFrame() const override { return _drewLast; }
    double QuietWait() const override;
    void WaitForInput(double seconds) override;
    bool SaveScreenshot(const std::string& path) override;
    float MeasureText(const std::string& text, float fontSize, bool bold) override;

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    std::string rendererName() const;
    std::uint32_t windowId() const;
    const TextureCache* sprites() const { return _sprites.get(); }
    BackendTimings timings() const override;
    const TextCache* texts() const { return _texts.get(); }
    const OverdrawMeter* overdraw() const override { return &_overdraw; }
    // Which frames were not drawn, and why.
    const IdleFrames& idleFrames() const { return _idle; }
    // Whether frames can be drawn in part here, and how many were.
    bool keepsBackBuffer() const { return _keepsBackBuffer; }
    std::size_t partialFrames() const { return _partialFrames; }

private:
    bool Open();
    bool Fail(const std::string& what, const char* why);
    bool CreateRenderer();

    void HandleKey(const SDL_Event& e);
    void HandleMouse(const SDL_Event& e, Pointer& pointer);
    void HandleFinger(const SDL_Event& e, Pointer& pointer);
    void HandleVisibility(bool visible, Pointer& pointer, bool& shown);
    Vec2 ClampToScreen(float x, float y) const;

    // The frame's new pictures, at the target's pixel scale, made side by side before anything is drawn.
    // Items before `first` are not drawn this frame (a backdrop copied as it was).
    void PreparePictures(const DrawList& list, std::size_t first);
    // Clears and draws every item one by one, at the current target's pixel scale: a screenshot's frame.
    void DrawFrame(const DrawList& list);
    // Clears (the bars too when `bars`) and draws every item once the pictures and the first `first` items'
    // backdrop are prepared; the still backdrop as one copy when `composeBackdrop`.
    void DrawWhole(const DrawList& list, bool bars, std::size_t first, bool composeBackdrop);
    // Draws again only inside each clip (logical pixels) what the list shows there, over the last frame.
    void DrawParts(const DrawList& list, const std::vector<PixelRect>& clips, std::size_t first);
    void FillScreen(Color clear);
    // How the list's first `count` items, its still backdrop, are drawn this frame.
    Backdrop::Use DecideBackdrop(const DrawList& list, std::size_t count);
    // Composes the backdrop's texture when `use` says so; returns how many leading items the texture stands
    // for (0: they are drawn one by one).
    std::size_t PrepareBackdrop(const DrawList& list, std::size_t count, Backdrop::Use use);
    // The pictures and backdrop of a frame about to be drawn; returns what PrepareBackdrop returns.
    std::size_t PrepareFrame(const DrawList& list);
    void ReleaseComposedPictures(const DrawList& list, std::size_t count);
    void ForgetBackdrop();
    void CopyBackdrop();
    // Where the logical screen's top left corner is on the target, in target pixels.
    Vec2 ScreenOrigin() const;
    void SetClip(const Rect* clip);
    // Whether the list's still backdrop, copied as one texture, spans the whole logical screen.
    bool BackdropCoversScreen(const DrawList& list) const;
    bool ComposeBackdrop(const DrawList& list, std::size_t count, int left, int top, int w, int h);
    SDL_Texture* SpriteTexture(const Sprite& sprite, const Rect& dst);
    void Draw(const DrawItem& item);
    void DrawUnclipped(const DrawItem& item);
    void DrawRect(const DrawItem& item);
    void DrawMesh(const ShapeMesh& mesh, Color color);
    void DrawSprite(const DrawItem& item);
    void DrawText(const DrawItem& item);
    // Notes a draw call's area for the overdraw figure (window frames only, not screenshots).
    void Meter(const SDL_FRect& drawn);
    void CopyTinted(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color, float rotation,
                    const SDL_FPoint* centre, bool flipX);

    SdlBackendOptions _options;
    std::string _error;
    bool _videoStarted = false;
    bool _ttfStarted = false;
    bool _imageStarted = false;
    WindowPtr _window;
    RendererPtr _renderer;
    float _pixelScale = 1;  // target pixels per logical pixel, for the frame being drawn
    DrawList _last;         // the last presented frame
    TexturePtr _shot;       // the logical screen, made for the first screenshot
    Backdrop _backdrop;
    OverdrawMeter _overdraw;
    IdleFrames _idle;
    bool _drewLast = false;
    bool _mustPresent = true;         // the window needs a picture even if nothing changed
    bool _resized = false;            // the window's size changed since the last frame drawn
    double _lastPointerEvent = -1e9;  // seconds, SDL's clock
    bool _metering = false;           // true while a window frame is drawn
    const Rect* _drawClip = nullptr;  // the clip of the item being drawn
    std::optional<Rect> _partClip;    // while a part of a frame is drawn again: that part
    Rect _cullArea;                   // logical pixels of the current target a drawn item can reach
    TexturePtr _backdropTexture;
    SDL_FRect _backdropAt{};      // where the prepared backdrop goes, logical pixels
    bool _backdropShown = false;     // whether any of it is on the screen
    bool _backdropComposed = false;  // whether its texture was made this frame
    std::unique_ptr<SubBufferPresent> _subBuffer;  // shows parts of a back buffer that is never swapped
    bool _keepsBackBuffer = false;  // the target holds the last frame when the next one begins
    bool _copyExFix = false;        // the renderer misplaces turned and mirrored copies under bars: move them
    std::size_t _partialFrames = 0;
    std::unique_ptr<TextureCache> _sprites;
    double _rendererMs = 0, _fontsMs = 0;
    std::unique_ptr<TextCache> _texts;
    std::vector<SDL_Vertex> _vertices;             // reused by every shape
    std::vector<PictureRequest> _pictureRequests;  // reused every frame
    bool _presented = false;
    bool _mouseDown = false;
    int _backPresses = 0;                 // since the last PollKeys
    std::optional<SDL_FingerID> _finger;  // the first finger down; others are ignored until it lifts
    Vec2 _lastPointer{};
};

}  // namespace engine
