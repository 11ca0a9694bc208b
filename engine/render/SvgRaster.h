#pragma once
// Vector art rasterised exactly once at the size it will be drawn at. The art's own size is read from its
// root element first, so the box that covers the drawn size is known before any pixel is made.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/SdlHandles.h"

namespace engine {

struct RasterSize {
    int width = 0;
    int height = 0;
    bool operator==(const RasterSize&) const = default;
};

class SvgRaster {
public:
    // Art drawn with another shape than its own still fills the box; it is stretched from a raster that
    // covers the box, unless it falls short by no more than this.
    static constexpr float kShapeTolerance = 1.02f;

    struct NaturalSize {
        float width = 0;
        float height = 0;
    };

    // The art's size in pixels as the rasteriser reads it (the root's width and height, else its viewBox);
    // nothing when the root gives neither in plain pixels.
    static std::optional<NaturalSize> ReadNaturalSize(std::string_view svg);

    // The box to rasterise the art into so the result covers width × height, never beyond maxSize a side.
    static RasterSize CoveringBox(NaturalSize natural, int width, int height, int maxSize);

    // The art rasterised to cover width × height, in one pass when its own size can be read (otherwise a
    // first pass finds it). nullptr with the reason in `error` when the text is not art.
    static SurfacePtr Rasterise(const std::string& svg, int width, int height, int maxSize, std::string& error);

    // One pass of the rasteriser: the art fitted inside the box, keeping its shape.
    static SurfacePtr RasteriseInBox(const std::string& svg, int width, int height, std::string& error);
};

}  // namespace engine
