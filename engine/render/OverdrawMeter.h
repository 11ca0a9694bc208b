#pragma once
// How many times over a frame paints its screen: the area every draw call covers (inside the screen and
// its clip), over the screen's area. A frame that paints each pixel once scores 1; pixels, not calls, are
// what a phone's GPU pays for. Kept per frame for --timings: mean, p50 and the busiest frame.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class OverdrawMeter {
public:
    static constexpr double kBucketWidth = 0.05;
    static constexpr std::size_t kBuckets = 800;  // up to 40 screens a frame; busier frames share the last

    // Starts a frame drawn on a screen of width × height logical pixels.
    void BeginFrame(float width, float height);
    // A draw call that covers `drawn` (logical pixels), only inside `clip` when given.
    void Add(const Rect& drawn, const Rect* clip = nullptr);
    // Ends the frame and keeps its figure; a frame with no screen keeps none.
    void EndFrame();

    // The frame being drawn (or the last one ended), in screens.
    double current() const { return _screenArea > 0 ? _covered / _screenArea : 0; }
    std::uint64_t frames() const { return _frames; }
    double total() const { return _sum; }  // every kept frame's figure added up
    double mean() const { return _frames ? _sum / static_cast<double>(_frames) : 0; }
    double max() const { return _max; }
    // The smallest figure at or under which `fraction` of the frames fall, to a bucket's width.
    double Percentile(double fraction) const;
    // "overdraw N frames, mean X, p50 Y, max Z screens a frame".
    std::string Summary() const;

    // The part of `r` inside `bounds` (zero-sized when they miss each other).
    static Rect Intersect(const Rect& r, const Rect& bounds);

private:
    double _screenArea = 0;
    double _covered = 0;
    Rect _screen;
    std::array<std::uint32_t, kBuckets> _buckets{};
    std::uint64_t _frames = 0;
    double _sum = 0;
    double _max = 0;
};

}  // namespace engine
