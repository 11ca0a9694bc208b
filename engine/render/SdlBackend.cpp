#include "engine/render/SdlBackend.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "engine/files/OutputFile.h"
#include "engine/input/Pointer.h"
#include "engine/render/DrawnTextureRelease.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/ScreenCull.h"
#include "engine/render/SoftwareCopyExFix.h"
#include "engine/render/WindowFit.h"

namespace engine {

namespace {

constexpr float kLetterboxShade = 0.5f;
constexpr float kDimmedShade = 0.35f;  // the unfilled part of an icon
constexpr float kShadowOffset = 2.0f;
constexpr float kShadowAlpha = 0.6f;
constexpr Color kMissingSprite{1, 0, 1, 1};

#ifdef __EMSCRIPTEN__
// In a page the drawing buffer's pixel ratio is the game's choice (web/DrawingBuffer.h), not the device's:
// without SDL's high-DPI mode the window's size is the buffer's, in pixels.
constexpr Uint32 kWindowFlags = 0;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#endif

// SDL_image has no reference count of its own; the last window to close shuts it down.
int gImageUsers = 0;

Uint8 Byte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c, float alpha = 1.0f) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)}; }

Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

void SetDrawColor(SDL_Renderer* renderer, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
}

// How far a picture item's pixels reach, read from the texture it is drawn with at this scale; a picture
// not made yet claims its whole box.
PictureReach ReachOfTextures(const TextureCache& pictures, float pixelScale) {
    return [&pictures, pixelScale](const DrawItem& item) {
        if (!item.sprite) return 1.0f;
        return pictures.Reach(item.sprite->file, TextureCache::RasterPixels(item.dst.w, pixelScale),
                              TextureCache::RasterPixels(item.dst.h, pixelScale));
    };
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error) {
    auto backend = std::make_unique<SdlBackend>(options);
    if (backend->ok()) return backend;
    error = backend->error();
    return nullptr;
}

SdlBackend::SdlBackend(const SdlBackendOptions& options) : _options(options) { Open(); }

SdlBackend::~SdlBackend() {
    // Textures and fonts before the renderer and TTF, the renderer before its window, video last.
    _texts.reset();
    _sprites.reset();
    _backdropTexture.reset();
    _shot.reset();
    _renderer.reset();
    _window.reset();
    if (_ttfStarted) TTF_Quit();
    if (_imageStarted && --gImageUsers == 0) IMG_Quit();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Fail(const std::string& what, const char* why) {
    _error = "cogwork: " + what + ": " + (why && *why ? why : "unknown error");
    return false;
}

namespace {
// The first display's free area (without task bars); zero when the video driver cannot tell. In the
// browser the page sizes the canvas itself.
WindowSize UsableScreenSize() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
    return {bounds.w, bounds.h};
#endif
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

BackendTimings SdlBackend::timings() const {
    return {_rendererMs, _fontsMs, _sprites ? _sprites->loadMilliseconds() : 0.0};
}

bool SdlBackend::Open() {
    auto start = std::chrono::steady_clock::now();
    if (_options.screenWidth <= 0 || _options.screenHeight <= 0)
        return Fail("cannot open the window", "the logical screen size must be positive");
    // A phone's back key comes to the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL video", SDL_GetError());
    _videoStarted = true;
    // Textures are scaled when drawn (sprites, the letterboxed screen): filter them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (_options.whileWindowOpens) _options.whileWindowOpens();
    WindowSize size = FitWindow({_options.windowWidth, _options.windowHeight},
                                _options.fitScreen ? UsableScreenSize() : WindowSize{});
    // Nothing is drawn by depth, but OpenGL windows get a depth buffer unless asked not to: four bytes a pixel
    // (8 MiB at 1080×1920) that nothing reads.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_RESIZABLE | kWindowFlags));
    if (!_window) return Fail("cannot open the window", SDL_GetError());
    if (!CreateRenderer()) return false;
    // The renderer scales the logical screen onto the window and letterboxes it; frames are drawn straight
    // at the window's pixels.
    if (SDL_RenderSetLogicalSize(_renderer.get(), _options.screenWidth, _options.screenHeight) != 0)
        return Fail("cannot set the logical screen size", SDL_GetError());
    if (_options.partialFrames) {
        _subBuffer = SubBufferPresent::Find(_renderer.get());
        // The software renderer draws into the window's own surface, which keeps its pixels until the
        // window's size changes (and then the window asks for a picture anyway).
        _keepsBackBuffer = _subBuffer || rendererName() == "software";
    }
    _rendererMs = MillisecondsSince(start);

    if (TTF_Init() != 0) return Fail("cannot start SDL_ttf", TTF_GetError());
    _ttfStarted = true;
    IMG_Init(IMG_INIT_PNG);  // SVG needs no start; a PNG that cannot load is reported per file
    _imageStarted = true;
    ++gImageUsers;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    int maxTexture = std::min(info.max_texture_width, info.max_texture_height);
    _sprites = std::make_unique<TextureCache>(_renderer.get(), maxTexture, TextureCache::kDefaultCapacity,
                                              _options.pictureCache);
    _sprites->SetBeforeNewPictures(DrawnTextureRelease(_renderer.get()));
    _copyExFix = SoftwareCopyExFix::Needed(_renderer.get());
    auto fontsStart = std::chrono::steady_clock::now();
    _texts = std::make_unique<TextCache>(_renderer.get(), _options.regularFont, _options.boldFont);
    _fontsMs = MillisecondsSince(fontsStart);
    return true;
}

bool SdlBackend::CreateRenderer() {
    Uint32 vsync = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!_options.software) {
        _renderer.reset(
            SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
    }
    if (!_renderer) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!_renderer) return Fail("cannot create a renderer for the window", SDL_GetError());
    return true;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!_renderer || SDL_GetRendererInfo(_renderer.get(), &info) != 0) return "";
    return info.name;
}

std::uint32_t SdlBackend::windowId() const { return _window ? SDL_GetWindowID(_window.get()) : 0; }

// ---- input ----

bool SdlBackend::PollEvents(Pointer& pointer, bool& shown) {
    if (!ok()) return false;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                HandleMouse(e, pointer);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleFinger(e, pointer);
                break;
            case SDL_KEYDOWN:
                HandleKey(e);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                _backdrop.Forget();  // its texture's pixels are gone
                _mustPresent = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                HandleVisibility(false, pointer, shown);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                HandleVisibility(true, pointer, shown);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        HandleVisibility(false, pointer, shown);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        _resized = true;
                        _mustPresent = true;  // other pixels now
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        _mustPresent = true;  // the window lost its picture
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        HandleVisibility(true, pointer, shown);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

// Escape on a desktop and the phone's back key (SDL reports it as AC_BACK) mean the same: back.
void SdlBackend::HandleKey(const SDL_Event& e) {
    if (e.key.repeat) return;
    SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) ++_backPresses;
}

void SdlBackend::PollKeys(Keyboard& keyboard) {
    for (; _backPresses > 0; --_backPresses) keyboard.QueuePress(Keyboard::Key::Back);
}

// SDL has already mapped mouse coordinates into the logical screen; in the letterbox bars they fall
// outside it.
void SdlBackend::HandleMouse(const SDL_Event& e, Pointer& pointer) {
    _lastPointerEvent = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
        _lastPointer = ClampToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        pointer.QueueMove(_lastPointer);
        return;
    }
    // Touches arrive as finger events too; their mouse copies would press twice.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down == _mouseDown) return;
    _mouseDown = down;
    _lastPointer = ClampToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (down)
        pointer.QueuePress(_lastPointer);
    else
        pointer.QueueRelease(_lastPointer);
}

// SDL gives finger positions normalised to the letterboxed screen area (0..1, clamped at the bars).
void SdlBackend::HandleFinger(const SDL_Event& e, Pointer& pointer) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    _lastPointerEvent = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse pretending to be a finger
    Vec2 at =
        ClampToScreen(f.x * static_cast<float>(_options.screenWidth), f.y * static_cast<float>(_options.screenHeight));
    if (e.type == SDL_FINGERDOWN) {
        if (_finger) return;
        _finger = f.fingerId;
        _lastPointer = at;
        pointer.QueuePress(at);
        return;
    }
    if (!_finger || *_finger != f.fingerId) return;
    _lastPointer = at;
    if (e.type == SDL_FINGERMOTION) {
        pointer.QueueMove(at);
    } else {
        _finger.reset();
        pointer.QueueRelease(at);
    }
}

void SdlBackend::HandleVisibility(bool visible, Pointer& pointer, bool& shown) {
    // A press held while the game goes away would never see its release.
    if (!visible && (_mouseDown || _finger)) {
        pointer.QueueRelease(_lastPointer);
        _mouseDown = false;
        _finger.reset();
    }
    shown = visible;
}

Vec2 SdlBackend::ClampToScreen(float x, float y) const {
    return {std::clamp(x, 0.0f, static_cast<float>(_options.screenWidth)),
            std::clamp(y, 0.0f, static_cast<float>(_options.screenHeight))};
}

// ---- drawing ----

void SdlBackend::Present(const DrawList& list) {
    _drewLast = false;
    if (!ok()) return;
    SDL_Renderer* r = _renderer.get();
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    _pixelScale = scaleX > 0 && std::isfinite(scaleX) ? scaleX : 1.0f;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(r, &outputW, &outputH);
    bool bars = std::lround(static_cast<float>(_options.screenWidth) * _pixelScale) < outputW ||
                std::lround(static_cast<float>(_options.screenHeight) * _pixelScale) < outputH;
    float screenW = static_cast<float>(_options.screenWidth), screenH = static_cast<float>(_options.screenHeight);
    PictureReach reach = ReachOfTextures(*_sprites, _pixelScale);
    FrameDamage damage = FrameDamage::Between(_last, list, screenW, screenH, reach);
    double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    bool pointerActive = _mouseDown || _finger || now - _lastPointerEvent < IdleFrames::kPointerSettleSeconds;
    bool mustDraw = _mustPresent || !_presented;
    if (!_idle.ShouldDraw(damage, damage.Share(screenW, screenH), now, pointerActive, mustDraw))
        return;  // the window keeps showing the last frame drawn
    // The back buffer holds the last frame only when it is never swapped and nothing took the picture.
    RedrawPlan plan = RedrawPlan::For(damage, list, _keepsBackBuffer && !mustDraw, screenW, screenH, _pixelScale,
                                      ScreenOrigin(), outputW, outputH, reach);
    // Mesa's software driver learns a window's new size only from a swap: without one the back buffer
    // would keep its old size. One swap of what it holds, then the whole frame at the new size.
    if (_resized && _subBuffer) SDL_RenderPresent(r);
    _resized = false;
    _overdraw.BeginFrame(screenW, screenH);
    _metering = true;
    std::size_t first = PrepareFrame(list);
    // A backdrop composed anew may round its edges unlike the pieces it replaces: all of it shows at once.
    if (!plan.whole && _backdropComposed)
        plan = RedrawPlan::For(damage, list, false, screenW, screenH, _pixelScale, {}, outputW, outputH);
    if (plan.whole) {
        DrawWhole(list, bars, first, true);
    } else {
        DrawParts(list, plan.clips, first);
        ++_partialFrames;
    }
    if (_backdropComposed) ReleaseComposedPictures(list, first);
    _metering = false;
    _overdraw.EndFrame();
    if (!_subBuffer || !_subBuffer->Present(r, plan.copies, outputH)) {
        if (_subBuffer) {
            _subBuffer.reset();  // swapped from now on, so the back buffer is not known to keep anything
            _keepsBackBuffer = false;
        }
        SDL_RenderPresent(r);
    }
    // Kept for screenshots, which draw it again at the logical size, and to see what later frames change.
    _last = list;
    _presented = true;
    _mustPresent = false;
    _drewLast = true;
}

double SdlBackend::QuietWait() const {
    if (!ok()) return 0;
    return _idle.QuietWait(static_cast<double>(SDL_GetTicks64()) / 1000.0);
}

void SdlBackend::WaitForInput(double seconds) {
    if (!ok() || !(seconds > 0)) return;
    // Leaves the event in the queue for the next frame's PollEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(seconds * 1000.0)));
}

Vec2 SdlBackend::ScreenOrigin() const {
    // Whole window points: the copies' slack covers the fraction lost.
    int windowX = 0, windowY = 0;
    SDL_RenderLogicalToWindow(_renderer.get(), 0, 0, &windowX, &windowY);
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(_window.get(), &windowW, &windowH);
    SDL_GetRendererOutputSize(_renderer.get(), &outputW, &outputH);
    // Window coordinates are points; a high-density screen has more pixels than points.
    float perPointX = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    float perPointY = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(windowX) * perPointX, static_cast<float>(windowY) * perPointY};
}

SDL_Texture* SdlBackend::SpriteTexture(const Sprite& sprite, const Rect& dst) {
    return _sprites->Get(sprite.file, TextureCache::RasterPixels(dst.w, _pixelScale),
                         TextureCache::RasterPixels(dst.h, _pixelScale));
}

void SdlBackend::FillScreen(Color clear) {
    SDL_Renderer* r = _renderer.get();
    SDL_FRect screen{0, 0, static_cast<float>(_options.screenWidth), static_cast<float>(_options.screenHeight)};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SetDrawColor(r, clear);
    SDL_RenderFillRectF(r, &screen);
    Meter(screen);
}

void SdlBackend::DrawFrame(const DrawList& list) {
    _cullArea = {0, 0, static_cast<float>(_options.screenWidth), static_cast<float>(_options.screenHeight)};
    PreparePictures(list, 0);
    DrawWhole(list, false, 0, false);
}

std::size_t SdlBackend::PrepareFrame(const DrawList& list) {
    _cullArea = {0, 0, static_cast<float>(_options.screenWidth), static_cast<float>(_options.screenHeight)};
    std::size_t count = Backdrop::LeadingLength(list);
    Backdrop::Use use = DecideBackdrop(list, count);
    // Moving (or there is none): its texture is not drawn until it holds still again, and is then composed
    // anew. Freed before its pieces are made, so a screenful of pixels is not held beside them.
    if (use == Backdrop::Use::Direct) ForgetBackdrop();
    // A backdrop copied again needs none of its pictures.
    PreparePictures(list, use == Backdrop::Use::Reuse ? count : 0);
    return PrepareBackdrop(list, count, use);
}

// The composed backdrop holds their pixels now; they are made again only when it moves. A picture the
// rest of the frame draws too stays.
void SdlBackend::ReleaseComposedPictures(const DrawList& list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite) continue;
        const std::string& file = item.sprite->file;
        bool drawnElsewhere = std::any_of(
            list.items.begin() + static_cast<std::ptrdiff_t>(count), list.items.end(), [&](const DrawItem& other) {
                return other.kind == DrawItem::Kind::Sprite && other.sprite && other.sprite->file == file;
            });
        if (drawnElsewhere) continue;
        _sprites->Release(file, TextureCache::RasterPixels(item.dst.w, _pixelScale),
                          TextureCache::RasterPixels(item.dst.h, _pixelScale));
    }
}

void SdlBackend::DrawWhole(const DrawList& list, bool bars, std::size_t first, bool composeBackdrop) {
    SDL_Renderer* r = _renderer.get();
    Color clear{list.clear.r, list.clear.g, list.clear.b, 1};
    SDL_FRect screen{0, 0, static_cast<float>(_options.screenWidth), static_cast<float>(_options.screenHeight)};
    // A still backdrop over the whole screen is copied opaque: clearing under it paints every pixel twice.
    bool backdropCovers = composeBackdrop && BackdropCoversScreen(list);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (bars || !backdropCovers) {
        // A clear covers the whole target whatever the viewport, so the bars around the screen take it.
        SetDrawColor(r, bars ? Shaded(clear, kLetterboxShade) : clear);
        SDL_RenderClear(r);
        Meter(screen);
    }
    if (bars && !backdropCovers) FillScreen(clear);
    if (first > 0 && _backdropShown) CopyBackdrop();
    // Drawn piece by piece after all (it moved, or its texture failed): the screen needs its clear first.
    if (backdropCovers && first == 0) FillScreen(clear);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < list.items.size(); ++i) Draw(list.items[i]);
}

// Each part is painted from the bottom up again, so nothing of the last frame shows through where it changed;
// the clears ignore the clip, so the screen's colour is a clipped fill instead.
void SdlBackend::DrawParts(const DrawList& list, const std::vector<PixelRect>& clips, std::size_t first) {
    SDL_Renderer* r = _renderer.get();
    Color clear{list.clear.r, list.clear.g, list.clear.b, 1};
    bool backdropCovers = first > 0 && _backdropShown && BackdropCoversScreen(list);
    PictureReach reach = ReachOfTextures(*_sprites, _pixelScale);
    for (const PixelRect& clip : clips) {
        Rect part{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                  static_cast<float>(clip.h)};
        _partClip = part;
        SetClip(nullptr);
        if (!backdropCovers) FillScreen(clear);
        if (first > 0 && _backdropShown) CopyBackdrop();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (std::size_t i = first; i < list.items.size(); ++i)
            if (DamageParts::Touch(FrameDamage::Bounds(list.items[i], reach), part)) Draw(list.items[i]);
    }
    _partClip.reset();
    SetClip(nullptr);
}

bool SdlBackend::BackdropCoversScreen(const DrawList& list) const {
    std::size_t count = Backdrop::LeadingLength(list);
    if (count == 0) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = 0; i < count; ++i) {
        const Rect& d = list.items[i].dst;
        if (!Finite(d)) return false;
        x0 = std::min(x0, d.x);
        y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x + d.w);
        y1 = std::max(y1, d.y + d.h);
    }
    return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(_options.screenWidth) &&
           y1 >= static_cast<float>(_options.screenHeight);
}

Backdrop::Use SdlBackend::DecideBackdrop(const DrawList& list, std::size_t count) {
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &targetW, &targetH);
    return _backdrop.Next(list, count, _pixelScale, targetW, targetH);
}

std::size_t SdlBackend::PrepareBackdrop(const DrawList& list, std::size_t count, Backdrop::Use use) {
    _backdropShown = false;
    _backdropComposed = false;
    if (use == Backdrop::Use::Direct) return 0;

    // The part of the logical screen the backdrop covers, in whole target pixels.
    float x0 = static_cast<float>(_options.screenWidth), y0 = static_cast<float>(_options.screenHeight);
    float x1 = 0, y1 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Rect& d = list.items[i].dst;
        if (!Finite(d)) return 0;
        x0 = std::min(x0, d.x);
        y0 = std::min(y0, d.y);
        x1 = std::max(x1, d.x + d.w);
        y1 = std::max(y1, d.y + d.h);
    }
    float s = _pixelScale;
    int left = std::max(0, static_cast<int>(std::floor(x0 * s)));
    int top = std::max(0, static_cast<int>(std::floor(y0 * s)));
    int right = std::min(static_cast<int>(std::ceil(x1 * s)),
                         static_cast<int>(std::lround(static_cast<float>(_options.screenWidth) * s)));
    int bottom = std::min(static_cast<int>(std::ceil(y1 * s)),
                          static_cast<int>(std::lround(static_cast<float>(_options.screenHeight) * s)));
    if (right <= left || bottom <= top) return count;  // all of it off the screen
    int w = right - left, h = bottom - top;

    if (use == Backdrop::Use::Compose) {
        if (!ComposeBackdrop(list, count, left, top, w, h)) {
            _backdrop.Forget();
            return 0;
        }
        _backdropComposed = true;
    }
    _backdropAt = {static_cast<float>(left) / s, static_cast<float>(top) / s, static_cast<float>(w) / s,
                   static_cast<float>(h) / s};
    _backdropShown = true;
    return count;
}

void SdlBackend::ForgetBackdrop() {
    _backdropTexture.reset();
    _backdrop.Forget();
}

void SdlBackend::CopyBackdrop() {
    SDL_RenderCopyF(_renderer.get(), _backdropTexture.get(), nullptr, &_backdropAt);
    Meter(_backdropAt);
}

// The texture holds the cleared screen with the items over it, so it is copied without blending.
bool SdlBackend::ComposeBackdrop(const DrawList& list, std::size_t count, int left, int top, int w, int h) {
    SDL_Renderer* r = _renderer.get();
    int haveW = 0, haveH = 0;
    if (!_backdropTexture || SDL_QueryTexture(_backdropTexture.get(), nullptr, nullptr, &haveW, &haveH) != 0 ||
        haveW != w || haveH != h) {
        _backdropTexture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!_backdropTexture) return false;
        SDL_SetTextureBlendMode(_backdropTexture.get(), SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: the nearest texel is exact and cheaper to sample than a filtered one.
        SDL_SetTextureScaleMode(_backdropTexture.get(), SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(r, _backdropTexture.get()) != 0) return false;
    float s = _pixelScale;
    SDL_RenderSetScale(r, s, s);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SetDrawColor(r, {list.clear.r, list.clear.g, list.clear.b, 1});
    SDL_RenderClear(r);
    Meter({0, 0, static_cast<float>(w) / s, static_cast<float>(h) / s});
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    float dx = static_cast<float>(left) / s, dy = static_cast<float>(top) / s;
    Rect screenArea = _cullArea;
    _cullArea = {0, 0, static_cast<float>(w) / s, static_cast<float>(h) / s};
    for (std::size_t i = 0; i < count; ++i) {
        DrawItem moved = list.items[i];
        moved.dst.x -= dx;
        moved.dst.y -= dy;
        Draw(moved);
    }
    _cullArea = screenArea;
    // Back to the window, whose scale and letterbox SDL restores.
    SDL_SetRenderTarget(r, nullptr);
    return true;
}

void SdlBackend::PreparePictures(const DrawList& list, std::size_t first) {
    _sprites->BeginFrame();
    _pictureRequests.clear();
    for (std::size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Sprite || !item.sprite || !(item.color.a > 0)) continue;
        if (!(item.dst.w > 0) || !(item.dst.h > 0) || !ScreenCull::Reaches(item, _cullArea)) continue;
        _pictureRequests.push_back({item.sprite->file, TextureCache::RasterPixels(item.dst.w, _pixelScale),
                                    TextureCache::RasterPixels(item.dst.h, _pixelScale)});
    }
    _sprites->Prepare(_pictureRequests);
}

void SdlBackend::Draw(const DrawItem& item) {
    if (!Finite(item.dst) || !std::isfinite(item.rotation)) return;
    // Text is placed about its box, not inside it: only pictures and rectangles are judged by theirs.
    if (item.kind != DrawItem::Kind::Text && !ScreenCull::Reaches(item, _cullArea)) return;
    if (!item.clipped) {
        DrawUnclipped(item);
        return;
    }
    if (!Finite(item.clip) || item.clip.w <= 0 || item.clip.h <= 0) return;
    Rect clip = _partClip ? OverdrawMeter::Intersect(item.clip, *_partClip) : item.clip;
    if (clip.w <= 0 || clip.h <= 0) return;
    SetClip(&clip);
    DrawUnclipped(item);
    SetClip(nullptr);
}

// Sets the renderer's clip to `clip` (logical pixels), or to the part being drawn again, or to none; the
// overdraw meter counts only inside it.
void SdlBackend::SetClip(const Rect* clip) {
    const Rect* use = clip ? clip : _partClip ? &*_partClip : nullptr;
    _drawClip = use;
    if (!use) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    SDL_Rect sdl{static_cast<int>(std::floor(use->x)), static_cast<int>(std::floor(use->y)),
                 static_cast<int>(std::ceil(use->w)), static_cast<int>(std::ceil(use->h))};
    SDL_RenderSetClipRect(_renderer.get(), &sdl);
}

void SdlBackend::DrawUnclipped(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Rect:
            DrawRect(item);
            break;
        case DrawItem::Kind::Sprite:
            DrawSprite(item);
            break;
        case DrawItem::Kind::Text:
            DrawText(item);
            break;
    }
}

void SdlBackend::DrawRect(const DrawItem& item) {
    float fill = Clamp01(item.fill);
    if (item.dst.w <= 0 || item.dst.h <= 0 || fill <= 0 || !(item.color.a > 0)) return;
    if (item.cornerRadius > 0 || item.rotation != 0) {
        ShapeMesh mesh = ShapeMesh::RoundedRect(item.dst, std::max(0.0f, item.cornerRadius), fill);
        if (item.rotation != 0)
            mesh.Rotate({item.dst.x + item.dst.w * 0.5f, item.dst.y + item.dst.h * 0.5f}, item.rotation);
        DrawMesh(mesh, item.color);
        Meter({item.dst.x, item.dst.y, item.dst.w * fill, item.dst.h});
        return;
    }
    SetDrawColor(_renderer.get(), item.color);
    SDL_SetRenderDrawBlendMode(_renderer.get(), ToSdl(item.color).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect rect{item.dst.x, item.dst.y, item.dst.w * fill, item.dst.h};
    SDL_RenderFillRectF(_renderer.get(), &rect);
    Meter(rect);
}

void SdlBackend::Meter(const SDL_FRect& drawn) {
    if (_metering) _overdraw.Add({drawn.x, drawn.y, drawn.w, drawn.h}, _drawClip);
}

void SdlBackend::DrawMesh(const ShapeMesh& mesh, Color color) {
    if (mesh.indices.empty()) return;
    _vertices.clear();
    // The shape's edges fade out.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    for (const ShapeMesh::Vertex& v : mesh.vertices)
        _vertices.push_back({{v.position.x, v.position.y}, ToSdl(color, v.alpha), {0, 0}});
    SDL_RenderGeometry(_renderer.get(), nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

void SdlBackend::CopyTinted(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color,
                            float rotation, const SDL_FPoint* centre, bool flipX) {
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture (drawn without blending) that is faded blends for this copy; SDL takes the mode when
    // the copy is queued, so it can be put back at once.
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &own);
    bool fadedOpaque = own == SDL_BLENDMODE_NONE && c.a < 255;
    if (fadedOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // SDL turns clockwise; our angles turn counter-clockwise on screen.
    bool turnedOrMirrored = rotation != 0 || flipX;
    SDL_FRect at = turnedOrMirrored && _copyExFix ? SoftwareCopyExFix::Corrected(_renderer.get(), dst) : dst;
    SDL_RenderCopyExF(_renderer.get(), texture, src, &at, -rotation, centre,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    Meter(dst);
    if (fadedOpaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

void SdlBackend::DrawSprite(const DrawItem& item) {
    const Rect& d = item.dst;
    if (d.w <= 0 || d.h <= 0 || !(item.color.a > 0)) return;
    SDL_Texture* texture = item.sprite ? SpriteTexture(*item.sprite, d) : nullptr;
    if (!texture) {
        DrawItem box = item;
        box.color = kMissingSprite;
        box.fill = 1;
        box.cornerRadius = 0;
        DrawRect(box);
        return;
    }
    SDL_FRect whole{d.x, d.y, d.w, d.h};
    float fill = Clamp01(item.fill);
    if (fill >= 1) {
        CopyTinted(texture, nullptr, whole, item.color, item.rotation, nullptr, item.flipX);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    if (item.fillVertical) {
        // Icons: the whole image dimmed, the bottom part bright. The part turns about the whole's centre.
        CopyTinted(texture, nullptr, whole, Shaded(item.color, kDimmedShade), item.rotation, nullptr, item.flipX);
        int top = static_cast<int>(std::lround(static_cast<float>(th) * (1 - fill)));
        if (top >= th) return;
        float cut = d.h * static_cast<float>(top) / static_cast<float>(th);
        SDL_Rect src{0, top, tw, th - top};
        SDL_FRect part{d.x, d.y + cut, d.w, d.h - cut};
        SDL_FPoint centre{d.w * 0.5f, d.h * 0.5f - cut};
        CopyTinted(texture, &src, part, item.color, item.rotation, &centre, item.flipX);
        return;
    }
    // Like bars: only the left part, of the image as it appears on screen.
    int width = static_cast<int>(std::lround(static_cast<float>(tw) * fill));
    if (width <= 0) return;
    SDL_Rect src{item.flipX ? tw - width : 0, 0, width, th};
    SDL_FRect part{d.x, d.y, d.w * static_cast<float>(width) / static_cast<float>(tw), d.h};
    SDL_FPoint centre{d.w * 0.5f, d.h * 0.5f};
    CopyTinted(texture, &src, part, item.color, item.rotation, &centre, item.flipX);
}

void SdlBackend::DrawText(const DrawItem& item) {
    if (!(item.fontSize > 0) || !(item.color.a > 0) || item.text.empty()) return;
    const Rect& d = item.dst;
    std::vector<std::string_view> lines = TextCache::SplitLines(item.text);
    float lineHeight = item.fontSize;
    float top = d.y + (d.h - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    // World text is anchored at a point (no width) and needs a shadow to read over busy scenery.
    bool shadow = d.w == 0;
    // Glyphs are rendered at the target's own pixel size and placed on whole pixels, which keeps them sharp.
    float s = _pixelScale;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextCache::Line line = _texts->Get(lines[i], item.fontSize * s, item.bold);
        if (!line.texture) continue;
        float width = line.width / s, height = line.height / s;
        float x = d.x;
        if (item.align == TextAlign::Center) x += (d.w - width) * 0.5f;
        if (item.align == TextAlign::Right) x += d.w - width;
        float y = top + lineHeight * static_cast<float>(i) + (lineHeight - height) * 0.5f;
        SDL_FRect at{std::round(x * s) / s, std::round(y * s) / s, width, height};
        if (shadow) {
            SDL_FRect under{at.x + kShadowOffset, at.y + kShadowOffset, at.w, at.h};
            CopyTinted(line.texture, nullptr, under, {0, 0, 0, item.color.a * kShadowAlpha}, 0, nullptr, false);
        }
        CopyTinted(line.texture, nullptr, at, item.color, 0, nullptr, false);
    }
}

float SdlBackend::MeasureText(const std::string& text, float fontSize, bool bold) {
    if (_texts && _texts->hasFont()) return _texts->Measure(text, fontSize, bold);
    return HeadlessBackend().MeasureText(text, fontSize, bold);
}

// ---- screenshots ----

bool SdlBackend::SaveScreenshot(const std::string& path) {
    auto fail = [&](const char* why) {
        std::cerr << "cogwork: cannot save the screenshot " << path << ": " << why << "\n";
        return false;
    };
    if (!ok()) return fail(_error.c_str());
    if (!_presented) return fail("no frame has been drawn yet");
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, _options.screenWidth, _options.screenHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) return fail(SDL_GetError());
    SDL_Renderer* r = _renderer.get();
    if (!_shot) {
        _shot.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _options.screenWidth,
                                      _options.screenHeight));
        if (!_shot) return fail(SDL_GetError());
    }
    // The last frame drawn again at the logical size, whatever the window's size: pictures of the game
    // don't depend on the window they were taken in.
    if (SDL_SetRenderTarget(r, _shot.get()) != 0) return fail(SDL_GetError());
    float windowScale = _pixelScale;
    _pixelScale = 1;
    DrawFrame(_last);
    int read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(r, nullptr);
    _pixelScale = windowScale;
    if (read != 0) return fail(SDL_GetError());
    std::string png, error;
    if (!PngEncoder::Encode(shot.get(), png, error) || !OutputFile::Write(path, png, error)) return fail(error.c_str());
    return true;
}

}  // namespace engine
