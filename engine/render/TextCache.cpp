/*
 * Turns lines of text into white textures and measures them, both through the same font lookup. A
 * requested line height becomes a whole point size, which picks an open font from one LRU cache;
 * text, point size and weight then pick a finished texture from a second. What the rounding leaves
 * over is returned as a scale on the width and height, so one texture serves a range of sizes. A
 * slot whose font fails to open is switched off for good, after which Get returns empty lines and
 * Measure estimates.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace engine {

namespace {

constexpr std::size_t kFontCapacity = 48;
constexpr int kReferencePointSize = 100;
constexpr int kLargestPointSize = 400;
// Within this much of the font's own size a line is drawn unscaled: pixel-exact glyphs beat exact size.
constexpr float kSnapTolerance = 0.05f;
// Rough width of a character per pixel of line height, when no font could be opened.
constexpr float kFallbackCharWidth = 0.55f;

bool IsReadableFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    // An empty file, or one whose size SDL cannot tell (a negative result), counts as unreadable.
    Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    return size > 0;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    return h ^ (std::hash<int>()(k.pointSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b9 + (h << 6) + (h >> 2));
}

TextCache::TextCache(SDL_Renderer* renderer, const std::string& regularFont, const std::string& boldFont,
                     std::size_t capacity)
    : _renderer(renderer), _fonts(kFontCapacity), _lines(capacity) {
    FindFontFile(0, regularFont);
    FindFontFile(1, boldFont);
    if (!_usable[1] && _usable[0]) {
        std::cerr << "cogwork: bold text uses the regular font\n";
        _fontPath[1] = _fontPath[0];
        _usable[1] = true;
    }
    // Line height grows nearly in proportion to point size, so one measurement gives the ratio
    // PointSizeFor divides by: 116 pixels at 100 points gives 1.16. Without a font the default
    // ratio stays.
    if (FontPtr reference = OpenFont(0, kReferencePointSize))
        _heightPerPoint = static_cast<float>(TTF_FontHeight(reference.get())) / kReferencePointSize;
}

FontPtr TextCache::OpenFont(int slot, int points) const {
    if (_fontPath[slot].empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(_fontPath[slot].c_str(), "rb");
    // The 1 hands the stream to SDL_ttf, which closes it along with the font, or at once if
    // opening fails.
    return rw ? FontPtr(TTF_OpenFontRW(rw, 1, points)) : nullptr;
}

void TextCache::FindFontFile(int slot, const std::string& path) {
    _usable[slot] = IsReadableFile(path);
    if (_usable[slot]) _fontPath[slot] = path;
    if (!_usable[slot])
        std::cerr << "cogwork: cannot read the font " << path << " (package fonts-dejavu-core)"
                  << (slot == 0 ? "; text will not be drawn\n" : "\n");
}

// Keeps the font paths, usable flags and counts, so a slot that was switched off stays off.
void TextCache::Clear() {
    _lines.Clear();
    _fonts.Clear();
}

int TextCache::PointSizeFor(float fontSize) const {
    float points = fontSize / _heightPerPoint;
    // Exact sizes where text is usual; coarser steps above, rendered a little large and scaled down.
    int step = points <= 48 ? 1 : points <= 96 ? 2 : points <= 192 ? 4 : 8;
    // With the ratio at 1.164, a 20 pixel line is 17.2 points and rounds to 17; a 150 pixel line
    // is 128.9 points, so the step is 4 and it rounds up to 132.
    int size = step == 1 ? static_cast<int>(std::lround(points))
                         : static_cast<int>(std::ceil(points / static_cast<float>(step))) * step;
    return std::clamp(size, 1, kLargestPointSize);
}

TextCache::Sized TextCache::FontFor(float fontSize, bool bold) {
    int slot = bold ? 1 : 0;
    if (!_usable[slot]) return {};
    int points = PointSizeFor(fontSize);
    // The weight sits in the low bit, so 17 points gives key 34 for regular and 35 for bold.
    int key = points * 2 + slot;
    TTF_Font* font = nullptr;
    if (FontPtr* found = _fonts.Find(key)) {
        font = found->get();
    } else {
        FontPtr opened = OpenFont(slot, points);
        if (!opened) {
            std::cerr << "cogwork: cannot open the font at size " << points << ": " << TTF_GetError() << "\n";
            _usable[slot] = false;  // one message, not one a frame
            return {};
        }
        // The cache owns the font and a later insertion may evict it, so the raw pointer is for
        // use before the next FontFor call, as Get and Measure do.
        font = _fonts.Insert(key, std::move(opened)).get();
    }
    // Uses the opened font's real height, not the estimated ratio. A 150 pixel line from a font
    // 154 high gives 0.97 and snaps to 1; a 600 pixel line from the 400 point limit, 466 high,
    // keeps 1.29.
    float scale = fontSize / static_cast<float>(std::max(1, TTF_FontHeight(font)));
    if (std::fabs(scale - 1.0f) < kSnapTolerance) scale = 1.0f;
    return {font, scale, points};
}

TextCache::Line TextCache::Get(std::string_view line, float fontSize, bool bold) {
    // Written as !(fontSize > 0) so that NaN is turned away too.
    if (line.empty() || !(fontSize > 0)) return {};
    Sized sized = FontFor(fontSize, bold);
    if (!sized.font) return {};
    Key key{std::string(line), sized.pointSize, bold};
    Texture* entry = _lines.Find(key);
    if (!entry) {
        SurfacePtr surface(TTF_RenderUTF8_Blended(sized.font, key.text.c_str(), SDL_Color{255, 255, 255, 255}));
        TexturePtr texture(surface ? SDL_CreateTextureFromSurface(_renderer, surface.get()) : nullptr);
        if (!texture) {
            // A failed line is not cached and is tried again on the next call. The flag covers all
            // texts, so only the first failure is printed.
            if (!_reportedRenderFailure)
                std::cerr << "cogwork: cannot draw the text \"" << key.text << "\": " << SDL_GetError() << "\n";
            _reportedRenderFailure = true;
            return {};
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        ++_created;
        int w = surface->w, h = surface->h;
        entry = &_lines.Insert(key, Texture{std::move(texture), w, h});
    }
    return {entry->texture.get(), static_cast<float>(entry->width) * sized.scale,
            static_cast<float>(entry->height) * sized.scale};
}

// Makes no texture. Without a font the estimate counts bytes: 10 bytes at size 20 give 10 × 20 ×
// 0.55 = 110 pixels.
float TextCache::Measure(std::string_view text, float fontSize, bool bold) {
    if (!(fontSize > 0)) return 0;
    float widest = 0;
    Sized sized = FontFor(fontSize, bold);
    for (std::string_view line : SplitLines(text)) {
        float width = static_cast<float>(line.size()) * fontSize * kFallbackCharWidth;
        int w = 0, h = 0;
        if (sized.font && TTF_SizeUTF8(sized.font, std::string(line).c_str(), &w, &h) == 0)
            width = static_cast<float>(w) * sized.scale;
        widest = std::max(widest, width);
    }
    return widest;
}

// Yields at least one line: empty text gives one empty line, and a trailing line break adds an
// empty last one. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> TextCache::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

}  // namespace engine
