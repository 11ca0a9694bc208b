#include "engine/render/SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// The rasteriser's own reading of a number: digits, an optional fraction, then "px" or nothing. Parsed by
// hand because the C library's readers follow the locale.
std::optional<float> PixelLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    double value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, digits = true)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale *= 0.1) {
            value += (text[i] - '0') * scale;
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    std::string_view rest = text.substr(i);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return static_cast<float>(value);
}

// The value of `name="..."` (or single quotes) inside the root tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
        for (++i; i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]));) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// The third and fourth numbers of a viewBox.
std::optional<float> ViewBoxSide(std::string_view viewBox, int index) {
    std::size_t i = 0;
    for (int n = 0;; ++n) {
        while (i < viewBox.size() && (std::isspace(static_cast<unsigned char>(viewBox[i])) || viewBox[i] == ',')) ++i;
        std::size_t end = i;
        while (end < viewBox.size() && !std::isspace(static_cast<unsigned char>(viewBox[end])) && viewBox[end] != ',')
            ++end;
        if (end == i) return std::nullopt;
        if (n == index) return PixelLength(viewBox.substr(i, end - i));
        i = end;
    }
}

std::optional<float> Side(std::string_view tag, std::string_view name, int viewBoxIndex) {
    if (auto given = Attribute(tag, name)) {
        auto length = PixelLength(*given);
        // Units other than pixels would need the rasteriser's own conversion: let it find the size.
        if (!length) return std::nullopt;
        if (*length > 0) return length;
    }
    auto viewBox = Attribute(tag, "viewBox");
    if (!viewBox) return std::nullopt;
    auto side = ViewBoxSide(*viewBox, viewBoxIndex);
    if (side && *side > 0) return side;
    return std::nullopt;
}

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// What one pass of the rasteriser gives for a box: the art's size times the smaller of the two scales.
RasterSize FittedSize(SvgRaster::NaturalSize natural, int width, int height) {
    float scale = std::min(static_cast<float>(width) / natural.width, static_cast<float>(height) / natural.height);
    return {CeilToInt(natural.width * scale), CeilToInt(natural.height * scale)};
}

}  // namespace

std::optional<SvgRaster::NaturalSize> SvgRaster::ReadNaturalSize(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    while (open != std::string_view::npos && open + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[open + 4])) && svg[open + 4] != '>')
        open = svg.find("<svg", open + 4);
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(open, close - open);
    auto width = Side(tag, "width", 2);
    auto height = Side(tag, "height", 3);
    if (!width || !height) return std::nullopt;
    return NaturalSize{*width, *height};
}

RasterSize SvgRaster::CoveringBox(NaturalSize natural, int width, int height, int maxSize) {
    RasterSize fitted = FittedSize(natural, width, height);
    if (fitted.width <= 0 || fitted.height <= 0) return {width, height};
    float grow = std::max(static_cast<float>(width) / static_cast<float>(fitted.width),
                          static_cast<float>(height) / static_cast<float>(fitted.height));
    if (grow <= kShapeTolerance) return {width, height};
    return {std::min(CeilToInt(static_cast<float>(fitted.width) * grow), maxSize),
            std::min(CeilToInt(static_cast<float>(fitted.height) * grow), maxSize)};
}

SurfacePtr SvgRaster::RasteriseInBox(const std::string& svg, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!surface) error = IMG_GetError();
    return surface;
}

SurfacePtr SvgRaster::Rasterise(const std::string& svg, int width, int height, int maxSize, std::string& error) {
    if (auto natural = ReadNaturalSize(svg)) {
        RasterSize box = CoveringBox(*natural, width, height, maxSize);
        return RasteriseInBox(svg, box.width, box.height, error);
    }
    // The rasteriser loses a little memory on text it cannot parse; text without a root is not art anyway.
    if (svg.find("<svg") == std::string::npos) {
        error = "not SVG art: it has no <svg> element";
        return nullptr;
    }
    // The art's size is known only once it is rasterised: a first pass into the box finds it.
    SurfacePtr surface = RasteriseInBox(svg, width, height, error);
    if (!surface || surface->w <= 0 || surface->h <= 0) return surface;
    NaturalSize found{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    RasterSize box = CoveringBox(found, width, height, maxSize);
    if (box == RasterSize{width, height}) return surface;
    SurfacePtr larger = RasteriseInBox(svg, box.width, box.height, error);
    return larger ? std::move(larger) : std::move(surface);
}

}  // namespace engine
