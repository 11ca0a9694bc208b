/*
 * Adds up the covered area between BeginFrame and EndFrame, then files the frame's figure in a
 * histogram of fixed size, so memory stays the same however long the run. The mean and maximum are
 * exact, while percentiles are read from the buckets.
 */
#include "engine/render/OverdrawMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Rect OverdrawMeter::Intersect(const Rect& r, const Rect& bounds) {
    float x0 = std::max(r.x, bounds.x), y0 = std::max(r.y, bounds.y);
    float x1 = std::min(r.x + r.w, bounds.x + bounds.w), y1 = std::min(r.y + r.h, bounds.y + bounds.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void OverdrawMeter::BeginFrame(float width, float height) {
    _screen = {0, 0, std::max(0.0f, width), std::max(0.0f, height)};
    _screenArea = static_cast<double>(_screen.w) * static_cast<double>(_screen.h);
    _covered = 0;
}

void OverdrawMeter::Add(const Rect& drawn, const Rect* clip) {
    // Written as negated comparisons so that a NaN size is turned away too, before it can spoil
    // the sum.
    if (!(drawn.w > 0) || !(drawn.h > 0) || !std::isfinite(drawn.x) || !std::isfinite(drawn.y)) return;
    Rect inside = Intersect(drawn, _screen);
    if (clip) inside = Intersect(inside, *clip);
    _covered += static_cast<double>(inside.w) * static_cast<double>(inside.h);
}

void OverdrawMeter::EndFrame() {
    if (!(_screenArea > 0)) return;
    double figure = current();
    double slot = std::floor(figure / kBucketWidth);
    // Compared as a double before the cast, so a huge figure lands in the last bucket. 1.27 goes
    // to bucket 25, which spans 1.25 to 1.30.
    std::size_t index = slot >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<std::size_t>(slot);
    ++_buckets[index];
    ++_frames;
    _sum += figure;
    _max = std::max(_max, figure);
}

double OverdrawMeter::Percentile(double fraction) const {
    if (_frames == 0) return 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    auto wanted =
        std::max<std::uint64_t>(static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(_frames))), 1);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += _buckets[i];
        if (seen < wanted) continue;
        if (i == kBuckets - 1) return _max;
        // The bucket's upper edge, capped by the busiest frame: a lone frame of 1.27 reports 1.27,
        // not 1.30.
        return std::min(static_cast<double>(i + 1) * kBucketWidth, _max);
    }
    return _max;
}

std::string OverdrawMeter::Summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "%llu frames, mean %.2f, p50 %.2f, max %.2f screens a frame",
                  static_cast<unsigned long long>(_frames), mean(), Percentile(0.5), _max);
    return text;
}

}  // namespace engine
