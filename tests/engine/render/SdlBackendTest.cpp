// The window draws the logical screen straight at its own pixels: letterboxed at any size and aspect, with
// presses mapped back into the logical screen, and screenshots at the logical size whatever the window.
// Runs on SDL's dummy video driver (the software renderer).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SdlBackend.h"
#include "support/TempDir.h"

namespace {

constexpr int kLogicalW = 720;
constexpr int kLogicalH = 1280;
const engine::Color kClear{0.2f, 0.4f, 0.6f, 1};
const engine::Color kRed{1, 0, 0, 1};

struct WindowCase {
    const char* name;
    int width, height;
};

// Where the logical screen lies in the window: the scale and the letterbox offset.
struct Fit {
    float scale, x, y;
};

Fit FitOf(const WindowCase& w) {
    float scale = std::min(static_cast<float>(w.width) / kLogicalW, static_cast<float>(w.height) / kLogicalH);
    return {scale, (static_cast<float>(w.width) - kLogicalW * scale) / 2,
            (static_cast<float>(w.height) - kLogicalH * scale) / 2};
}

struct Rgb {
    int r, g, b;
};

Rgb Expected(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

void ExpectPixel(const SDL_Surface& s, int x, int y, Rgb want, const std::string& where) {
    ASSERT_TRUE(x >= 0 && y >= 0 && x < s.w && y < s.h) << where;
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s.format, &r, &g, &b);
    EXPECT_NEAR(r, want.r, 2) << where;
    EXPECT_NEAR(g, want.g, 2) << where;
    EXPECT_NEAR(b, want.b, 2) << where;
}

// A frame with the top-left quarter of the logical screen red.
engine::DrawList QuarterFrame() {
    engine::DrawList list;
    list.clear = kClear;
    engine::DrawItem quarter;
    quarter.kind = engine::DrawItem::Kind::Rect;
    quarter.dst = {0, 0, kLogicalW / 2.0f, kLogicalH / 2.0f};
    quarter.color = kRed;
    list.items.push_back(quarter);
    return list;
}

// Presents with the mouse just moved: a small change is then drawn at once, not held to the quiet rate,
// however soon after the last frame it comes.
void PresentWithPointerMoved(engine::SdlBackend& backend, const engine::DrawList& list) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = backend.windowId();
    SDL_PushEvent(&motion);
    engine::Pointer pointer;
    bool shown = true;
    backend.PollEvents(pointer, shown);
    backend.Present(list);
}

// A software window of that size; with `partialFrames` off it always draws its frames whole.
std::unique_ptr<engine::SdlBackend> SoftwareWindow(int width, int height, bool partialFrames = true) {
    engine::SdlBackendOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.fitScreen = false;  // the dummy screen is smaller than some of the windows asked for
    options.software = true;
    options.partialFrames = partialFrames;
    std::string error;
    auto window = engine::SdlBackend::Create(options, error);
    EXPECT_NE(window, nullptr) << error;
    return window;
}

class SdlBackendWindowTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        backend = SoftwareWindow(GetParam().width, GetParam().height);
        ASSERT_NE(backend, nullptr);
        window = SDL_GetWindowFromID(backend->windowId());
        ASSERT_NE(window, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
        // The dummy driver has no high-density screens: the window's pixels are its size.
        ASSERT_EQ(w, GetParam().width);
        ASSERT_EQ(h, GetParam().height);
    }

    // Window pixel of a logical point.
    SDL_Point ToWindow(float x, float y) const {
        Fit f = FitOf(GetParam());
        return {static_cast<int>(std::lround(f.x + x * f.scale)), static_cast<int>(std::lround(f.y + y * f.scale))};
    }

    engine::SurfacePtr ReadWindow(SDL_Window* of = nullptr) {
        const WindowCase& w = GetParam();
        engine::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w.width, w.height, 32, SDL_PIXELFORMAT_RGBA32));
        // Reading reads the viewport, which the logical size shrinks to the letterboxed screen: the bars too.
        SDL_Renderer* renderer = SDL_GetRenderer(of ? of : window);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        SDL_RenderSetViewport(renderer, nullptr);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch), 0)
            << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, kLogicalW, kLogicalH);
        return shot;
    }

    void PresentInUse(const engine::DrawList& list) { PresentWithPointerMoved(*backend, list); }

    std::unique_ptr<engine::SdlBackend> backend;
    SDL_Window* window = nullptr;
};

TEST_P(SdlBackendWindowTest, DrawsTheLogicalScreenLetterboxedAtTheWindowsPixels) {
    backend->Present(QuarterFrame());
    engine::SurfacePtr shot = ReadWindow();
    Fit f = FitOf(GetParam());
    SDL_Point red = ToWindow(kLogicalW * 0.25f, kLogicalH * 0.25f);
    SDL_Point clear = ToWindow(kLogicalW * 0.75f, kLogicalH * 0.75f);
    ExpectPixel(*shot, red.x, red.y, Expected(kRed), "inside the red quarter");
    ExpectPixel(*shot, clear.x, clear.y, Expected(kClear), "the cleared screen");
    // Just inside the red quarter's far corner and just outside it, in window pixels.
    SDL_Point edge = ToWindow(kLogicalW / 2.0f, kLogicalH / 2.0f);
    ExpectPixel(*shot, edge.x - 2, edge.y - 2, Expected(kRed), "the red quarter ends where the scale puts it");
    ExpectPixel(*shot, edge.x + 2, edge.y + 2, Expected(kClear), "the red quarter ends where the scale puts it");
    if (f.x >= 2) ExpectPixel(*shot, 0, GetParam().height / 2, Expected({0.1f, 0.2f, 0.3f, 1}), "the left bar");
    if (f.y >= 2) ExpectPixel(*shot, GetParam().width / 2, 0, Expected({0.1f, 0.2f, 0.3f, 1}), "the top bar");
}

// The window's first column lies in the left bar, or at the logical screen's edge: either way x is 0.
TEST_P(SdlBackendWindowTest, PressesMapIntoTheLogicalScreenAndClampAtTheBars) {
    struct Press {
        SDL_Point window;
        float logicalX, logicalY;
    };
    std::vector<Press> presses;
    for (engine::Vec2 p : {engine::Vec2{360, 640}, engine::Vec2{36, 128}, engine::Vec2{700, 1200}})
        presses.push_back({ToWindow(p.x, p.y), p.x, p.y});
    presses.push_back({{0, ToWindow(0, 640).y}, 0, 640});
    for (const Press& p : presses) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.windowID = backend->windowId();
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        down.button.x = p.window.x;
        down.button.y = p.window.y;
        ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        up.button.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&up), 1) << SDL_GetError();
        engine::Pointer pointer;
        bool shown = true;
        ASSERT_TRUE(backend->PollEvents(pointer, shown));
        std::vector<engine::Pointer::Event> events = pointer.TakeEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, engine::Pointer::EventKind::Press);
        // One window pixel is up to 1/scale logical pixels.
        float tolerance = 1.5f / FitOf(GetParam()).scale;
        EXPECT_NEAR(events[0].position.x, p.logicalX, tolerance) << "window " << p.window.x << "," << p.window.y;
        EXPECT_NEAR(events[0].position.y, p.logicalY, tolerance) << "window " << p.window.x << "," << p.window.y;
    }
}

TEST_P(SdlBackendWindowTest, ScreenshotsAreAtTheLogicalSizeWhateverTheWindow) {
    backend->Present(QuarterFrame());
    testing_support::TempDir dir{"cogwork-shot"};
    std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(file));
    engine::SurfacePtr png(IMG_Load(file.c_str()));
    ASSERT_NE(png, nullptr) << IMG_GetError();
    engine::SurfacePtr shot(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_EQ(shot->w, kLogicalW);
    ASSERT_EQ(shot->h, kLogicalH);
    ExpectPixel(*shot, 10, 10, Expected(kRed), "the red quarter");
    ExpectPixel(*shot, kLogicalW / 2 - 2, kLogicalH / 2 - 2, Expected(kRed), "the red quarter's corner");
    ExpectPixel(*shot, kLogicalW / 2 + 2, kLogicalH / 2 + 2, Expected(kClear), "past the red quarter");
    ExpectPixel(*shot, kLogicalW - 1, kLogicalH - 1, Expected(kClear), "the cleared screen");
    // Taking the picture leaves the window's next frame alone.
    backend->Present(QuarterFrame());
    engine::SurfacePtr window = ReadWindow();
    SDL_Point red = ToWindow(kLogicalW * 0.25f, kLogicalH * 0.25f);
    ExpectPixel(*window, red.x, red.y, Expected(kRed), "the window after a screenshot");
}

// A full disk once gave a cut PNG and "saved"; now the picture is refused with the reason.
TEST_P(SdlBackendWindowTest, AScreenshotOntoAFullDiskFailsAndSaysSo) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
    backend->Present(QuarterFrame());
    EXPECT_FALSE(backend->SaveScreenshot("/dev/full"));
}

// A backdrop: an opaque floor, a see-through band over it, and in front a red box that is not part of it.
engine::DrawList BackdropFrame(float bandX, bool asBackdrop) {
    engine::DrawList list;
    list.clear = kClear;
    engine::DrawItem floor;
    floor.dst = {-40, 300, 800, 700};  // wider than the screen, as the battle's field is
    floor.color = {0.3f, 0.3f, 0.35f, 1};
    floor.backdrop = asBackdrop;
    engine::DrawItem band = floor;
    band.dst = {bandX, 500, 300, 101.5f};
    band.color = {0, 1, 0, 0.5f};
    engine::DrawItem box;
    box.dst = {500, 900, 100, 100};
    box.color = kRed;
    list.items = {floor, band, box};
    return list;
}

// Pixels whose colour differs by more than rounding.
int PixelsDiffering(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rb = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            int largest = 0;
            for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
            differing += largest > 2;
        }
    }
    return differing;
}

// Drawn piece by piece, composed, and copied from the composed texture: the window shows the same. A
// software renderer may round an edge that falls inside a pixel to either side, so one row or column of
// pixels along each edge may differ; nothing inside.
TEST_P(SdlBackendWindowTest, AComposedBackdropLooksLikeItsPieces) {
    int edges = 2 * (GetParam().width + GetParam().height);
    backend->Present(BackdropFrame(100, false));
    engine::SurfacePtr pieces = ReadWindow();
    for (int frame = 0; frame < 3; ++frame) {  // direct, composed, reused
        backend->Present(BackdropFrame(100, true));
        EXPECT_LE(PixelsDiffering(*pieces, *ReadWindow()), edges) << "frame " << frame;
    }
    // A moved band shows where it moved to, though a texture of the old place was made.
    PresentInUse(BackdropFrame(300, true));
    ASSERT_TRUE(backend->drewLastFrame());
    engine::SurfacePtr moved = ReadWindow();
    backend->Present(BackdropFrame(300, false));
    EXPECT_LE(PixelsDiffering(*ReadWindow(), *moved), edges);
    EXPECT_GT(PixelsDiffering(*pieces, *moved), 2 * edges);
}

// Over a still backdrop, a gear turning at the top left and a see-through finger moving at the bottom right
// (far apart: drawn at the full rate, each in a small part of its own), and a label changing in a clip.
engine::DrawList MovingFrame(int step) {
    engine::DrawList list = BackdropFrame(100, true);
    engine::DrawItem gear;
    gear.dst = {40, 60, 160, 160};
    gear.rotation = 12.0f * static_cast<float>(step);
    gear.cornerRadius = 30;
    gear.color = {0.8f, 0.45f, 0.1f, 1};
    engine::DrawItem finger;
    finger.dst = {560, 1000 - 30.0f * static_cast<float>(step), 60, 80};
    finger.color = {1, 1, 1, 0.6f};
    engine::DrawItem row;
    row.dst = {300, 80 + 7.0f * static_cast<float>(step), 200, 60};
    row.color = {0.1f, 0.2f, 0.9f, 1};
    row.clipped = true;
    row.clip = {300, 100, 200, 50};
    list.items.push_back(gear);
    list.items.push_back(finger);
    list.items.push_back(row);
    return list;
}

// A second software window of that size that always draws its frames whole, to compare with.
std::unique_ptr<engine::SdlBackend> WholeFramesWindow(int width, int height) {
    return SoftwareWindow(width, height, false);
}

TEST_P(SdlBackendWindowTest, AFrameDrawnAgainInPartsLooksLikeItDrawnWhole) {
    ASSERT_TRUE(backend->keepsBackBuffer()) << "the software renderer draws into the window's own pixels";
    auto whole = WholeFramesWindow(GetParam().width, GetParam().height);
    ASSERT_NE(whole, nullptr);
    ASSERT_FALSE(whole->keepsBackBuffer());
    SDL_Window* wholeWindow = SDL_GetWindowFromID(whole->windowId());
    for (int step = 0; step < 6; ++step) {
        backend->Present(MovingFrame(step));
        whole->Present(MovingFrame(step));
        ASSERT_TRUE(backend->drewLastFrame()) << "step " << step;
        auto a = ReadWindow(); auto b = ReadWindow(wholeWindow);
        EXPECT_EQ(PixelsDiffering(*a, *b), 0) << "step " << step;
    }
    // The first frame is drawn whole, and so is the one that composes the backdrop.
    EXPECT_EQ(backend->partialFrames(), 4u);
    EXPECT_EQ(whole->partialFrames(), 0u);
}

// A round picture with a dot near its rim: turned, only the dot shows it, as far out as its pixels go.
// Its visible pixels reach 44 of the 50 units from the centre to a side; 46 allows for the raster's edge.
constexpr const char* kDottedDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<circle cx="50" cy="50" r="30" fill="#3060c0"/><circle cx="50" cy="14" r="8" fill="#f0e020"/></svg>)";
constexpr float kDottedDiscReach = 46.0f / 50.0f / 1.41421356f;

// The dotted disc turning by large steps, never square to the screen (where its box is largest), at a
// size its raster is made at.
engine::DrawItem TurningDisc(const engine::Sprite& disc, int step) {
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Sprite;
    item.sprite = &disc;
    item.dst = {122, 392, 256, 256};
    item.rotation = 15.0f + 45.0f * static_cast<float>(step);
    return item;
}

// The disc turning over the backdrop's floor and band and over a picture that is not part of it.
engine::DrawList DiscOverArtFrame(const engine::Sprite& disc, const engine::Sprite& under, int step) {
    engine::DrawList list = BackdropFrame(100, true);
    engine::DrawItem picture;
    picture.kind = engine::DrawItem::Kind::Sprite;
    picture.sprite = &under;
    picture.dst = {150, 520, 96, 96};
    list.items.push_back(picture);
    list.items.push_back(TurningDisc(disc, step));
    return list;
}

// The whole window of `window`, bars included, at its size now.
engine::SurfacePtr ReadWhole(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    engine::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetViewport(renderer, nullptr);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch), 0);
    SDL_RenderSetLogicalSize(renderer, kLogicalW, kLogicalH);
    return shot;
}

// Drawn in parts a turning picture repaints only the circle its pixels reach, not its turned box: if that
// reach were found too short, the rim's dot would leave its old pixels outside the part drawn again. SDL's
// software renderer rounds a scaled picture cut by a clip a pixel off where it draws it whole, so this
// compares at the logical size, pictures at their raster's.
TEST(SdlBackendParts, ATurningRoundPictureDrawnInPartsLooksLikeItDrawnWhole) {
    testing_support::TempDir dir{"cogwork-disc"};
    dir.Write("disc.svg", kDottedDisc);
    engine::Sprite disc{"disc", (dir / "disc.svg").string()};
    engine::Sprite heart{"heart", COGWORK_TEST_CONTENT_DIR "/art/icons/icon_heart.svg"};
    auto parts = SoftwareWindow(kLogicalW, kLogicalH);
    ASSERT_NE(parts, nullptr);
    ASSERT_TRUE(parts->keepsBackBuffer());
    auto whole = WholeFramesWindow(kLogicalW, kLogicalH);
    ASSERT_NE(whole, nullptr);
    SDL_Window* partsWindow = SDL_GetWindowFromID(parts->windowId());
    SDL_Window* wholeWindow = SDL_GetWindowFromID(whole->windowId());
    for (int step = 0; step < 6; ++step) {
        PresentWithPointerMoved(*parts, DiscOverArtFrame(disc, heart, step));
        PresentWithPointerMoved(*whole, DiscOverArtFrame(disc, heart, step));
        ASSERT_TRUE(parts->drewLastFrame()) << "step " << step;
        ASSERT_TRUE(whole->drewLastFrame()) << "step " << step;
        EXPECT_EQ(PixelsDiffering(*ReadWhole(partsWindow), *ReadWhole(wholeWindow)), 0) << "step " << step;
    }
    EXPECT_EQ(parts->partialFrames(), 4u) << "the first frame and the one composing the backdrop are whole";
}

TEST_P(SdlBackendWindowTest, ATurningRoundPictureRepaintsNoMoreThanTheCircleItsPixelsReach) {
    testing_support::TempDir dir{"cogwork-disc"};
    dir.Write("disc.svg", kDottedDisc);
    engine::Sprite disc{"disc", (dir / "disc.svg").string()};
    auto frame = [&](int step) {
        engine::DrawList list;
        list.clear = kClear;
        list.items.push_back(TurningDisc(disc, step));
        return list;
    };
    backend->Present(frame(0));
    PresentWithPointerMoved(*backend, frame(1));
    ASSERT_EQ(backend->partialFrames(), 1u);
    // The part is the clear under the disc, then the disc: each no more than the reach's box with the
    // damage's margin and the clip's slack (a pixel more for rounding). Its turned boxes would be 350 px.
    float side = kDottedDiscReach * 256 * 1.41421356f + 2 * (engine::FrameDamage::kMargin + 1 + 1);
    ASSERT_LT(side, 256.0f);
    double covered = backend->overdraw()->current() * kLogicalW * kLogicalH;
    EXPECT_GT(covered, 0.0);
    EXPECT_LE(covered, 2.0 * side * side);
}

// The centre of the white pixels in the window, in logical pixels; {-1, -1} when there are none.
engine::Vec2 WhiteCentre(const SDL_Surface& shot, const Fit& fit) {
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < shot.h; ++y) {
        const auto* row = static_cast<const Uint8*>(shot.pixels) + y * shot.pitch;
        for (int x = 0; x < shot.w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shot.format, &r, &g, &b);
            if (r < 200 || g < 200 || b < 200) continue;
            sumX += x + 0.5;
            sumY += y + 0.5;
            ++count;
        }
    }
    if (count == 0) return {-1, -1};
    return {static_cast<float>((sumX / count - fit.x) / fit.scale), static_cast<float>((sumY / count - fit.y) / fit.scale)};
}

// SDL's software renderer once put these short of their place by the bars' width times (1 - scale).
TEST_P(SdlBackendWindowTest, TurnedAndMirroredPicturesLandInTheirBoxWhateverTheBars) {
    testing_support::TempDir dir{"cogwork-square"};
    dir.Write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                            R"(<rect width="64" height="64" fill="#ffffff"/></svg>)");
    engine::Sprite square{"square", (dir / "square.svg").string()};
    struct Case {
        float rotation;
        bool flipX;
    };
    for (Case c : {Case{0, false}, Case{0, true}, Case{30, false}, Case{90, true}, Case{200, false}}) {
        engine::DrawList list;
        list.clear = {0, 0, 0, 1};
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Sprite;
        item.sprite = &square;
        item.dst = {150, 420, 200, 200};
        item.color = {1, 1, 1, 1};
        item.rotation = c.rotation;
        item.flipX = c.flipX;
        list.items.push_back(item);
        PresentInUse(list);
        Fit fit = FitOf(GetParam());
        engine::Vec2 centre = WhiteCentre(*ReadWindow(), fit);
        std::string what = "turned " + std::to_string(c.rotation) + (c.flipX ? ", mirrored" : "");
        // The renderer rounds the copy's place to whole pixels on the way: two and a half of them.
        float slack = std::max(3.0f, 2.5f / fit.scale);
        EXPECT_NEAR(centre.x, 250, slack) << what;
        EXPECT_NEAR(centre.y, 520, slack) << what;
    }
}

TEST_P(SdlBackendWindowTest, AResizedWindowIsDrawnWholeAtItsNewSizeThenInPartsAgain) {
    backend->Present(MovingFrame(0));
    backend->Present(MovingFrame(1));
    backend->Present(MovingFrame(2));
    std::size_t before = backend->partialFrames();
    ASSERT_GT(before, 0u);
    // Turned the other way: every window case changes shape.
    SDL_SetWindowSize(window, GetParam().height, GetParam().width);
    engine::Pointer pointer;
    bool shown = true;
    backend->PollEvents(pointer, shown);
    auto whole = WholeFramesWindow(GetParam().height, GetParam().width);
    ASSERT_NE(whole, nullptr);
    SDL_Window* wholeWindow = SDL_GetWindowFromID(whole->windowId());
    whole->Present(MovingFrame(2));
    // Both draw the backdrop piece by piece at first and from its texture once it held still at the new
    // size, a frame apart: until then their edges may round a row apart.
    int edges = 2 * (GetParam().width + GetParam().height);
    for (int step = 3; step < 7; ++step) {
        backend->Present(MovingFrame(step));
        whole->Present(MovingFrame(step));
        engine::SurfacePtr resized = ReadWhole(window), fresh = ReadWhole(wholeWindow);
        ASSERT_EQ(resized->w, fresh->w);
        ASSERT_EQ(resized->h, fresh->h);
        EXPECT_LE(PixelsDiffering(*resized, *fresh), step < 5 ? edges : 0) << "step " << step;
    }
    // Whole: the first frame at the new size and the one composing the backdrop for it; then in parts.
    EXPECT_EQ(backend->partialFrames(), before + 2);
}

// Pictures in a window: what they cost in texture memory, frame by frame.
class SdlBackendPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SoftwareWindow(kLogicalW / 2, kLogicalH / 2);
        ASSERT_NE(backend, nullptr);
    }

    engine::DrawItem Picture(const engine::Sprite& sprite, engine::Rect dst, bool backdrop = false) const {
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Sprite;
        item.sprite = &sprite;
        item.dst = dst;
        item.backdrop = backdrop;
        return item;
    }

    // Draws the list with a screen-wide veil over it whose shade changes every frame, so every frame is
    // drawn (a frame that changes little waits for the quiet rate).
    void Draw(engine::DrawList list) {
        engine::DrawItem veil;
        veil.dst = {0, 0, kLogicalW, kLogicalH};
        veil.color = {0, 0, 0, (++frames % 2) ? 0.1f : 0.2f};
        list.items.push_back(veil);
        backend->Present(list);
        ASSERT_TRUE(backend->drewLastFrame()) << "frame " << frames;
    }

    const engine::TextureCache& pictures() const { return *backend->sprites(); }

    std::unique_ptr<engine::SdlBackend> backend;
    int frames = 0;
    const std::string art = COGWORK_TEST_CONTENT_DIR "/art/";
    engine::Sprite left{"left", art + "backgrounds/bg_open_office_1.svg"};
    engine::Sprite right{"right", art + "backgrounds/bg_open_office_2.svg"};
    engine::Sprite place{"place", art + "gears/gear_place.svg"};
    engine::Sprite icon{"icon", art + "icons/icon_heart.svg"};
};

TEST_F(SdlBackendPicturesTest, APictureWhollyOffTheScreenIsNeitherMadeNorDrawn) {
    engine::DrawList list;
    list.items = {Picture(left, {-24, -134, 768, 819}), Picture(right, {744, -134, 768, 819}),
                  Picture(icon, {300, 1300, 100, 100})};
    engine::DrawItem turned = Picture(place, {-160, 100, 150, 150});
    turned.rotation = 45;  // its corner pokes in
    list.items.push_back(turned);
    Draw(list);
    EXPECT_EQ(pictures().texturesCreated(), 2u) << "the left piece and the turned place, not the two outside";
    EXPECT_EQ(pictures().size(), 2u);
}

TEST_F(SdlBackendPicturesTest, AStillBackdropKeepsNoneOfItsPicturesOnceComposed) {
    auto frame = [&](float leftX) {
        engine::DrawList list;
        list.items = {Picture(left, {leftX, -134, 768, 819}, true), Picture(right, {leftX + 768, -134, 768, 819}, true),
                      Picture(place, {100, 700, 120, 120}, true), Picture(place, {400, 700, 120, 120}),
                      Picture(icon, {20, 20, 80, 80})};
        return list;
    };
    Draw(frame(-24));  // still for one frame: drawn piece by piece
    EXPECT_EQ(pictures().texturesCreated(), 3u) << "the piece on the screen, the place, the icon";
    std::size_t allThree = pictures().bytes();

    Draw(frame(-24));  // still for two: composed
    EXPECT_EQ(pictures().size(), 2u) << "the background piece lives on in the backdrop only";
    EXPECT_LT(pictures().bytes(), allThree);
    Draw(frame(-24));  // copied as it was
    EXPECT_EQ(pictures().texturesCreated(), 3u) << "nothing made again while it holds still";
    EXPECT_EQ(pictures().size(), 2u);

    Draw(frame(-10));  // moving: drawn piece by piece again, so its pictures are made again
    EXPECT_EQ(pictures().texturesCreated(), 4u);
    EXPECT_EQ(pictures().size(), 3u);
    Draw(frame(-10));
    EXPECT_EQ(pictures().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlBackendWindowTest,
                         ::testing::Values(WindowCase{"Small", 450, 800}, WindowCase{"Logical", 720, 1280},
                                           WindowCase{"Large", 1080, 1920}, WindowCase{"Wide", 1280, 720},
                                           WindowCase{"Narrow", 400, 1000}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
