/*
 * Counts each frame's time into fixed-width buckets and finds percentiles by adding the counts up
 * from the fastest until enough frames are covered.
 */
#include "engine/loop/FrameWorkTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameWorkTimes::Add(double milliseconds) {
    if (!(milliseconds >= 0)) milliseconds = 0;  // a clock that stepped back, or NaN
    double slot = std::floor(milliseconds / kBucketMilliseconds);
    // Compared as a double before the cast, because a huge value would not fit the index type.
    // 16.675 ms goes to bucket 1667.
    std::size_t index = slot >= static_cast<double>(kBuckets - 1) ? kBuckets - 1 : static_cast<std::size_t>(slot);
    ++_buckets[index];
    ++_count;
    _max = std::max(_max, milliseconds);
}

double FrameWorkTimes::Percentile(double fraction) const {
    if (_count == 0) return 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Of 10 frames, 0.5 asks for the 5th fastest and 0.99 for the 10th.
    auto wanted = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(_count)));
    // A rank of 0 would stop at the first bucket even when it is empty.
    wanted = std::max<std::uint64_t>(wanted, 1);
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += _buckets[i];
        if (seen < wanted) continue;
        if (i == kBuckets - 1) return _max;
        // The bucket's upper edge, but never above the slowest frame seen.
        return std::min(static_cast<double>(i + 1) * kBucketMilliseconds, _max);
    }
    return _max;
}

std::string FrameWorkTimes::Summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "%llu frames, p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                  static_cast<unsigned long long>(_count), Percentile(0.5), Percentile(0.99), _max);
    return text;
}

}  // namespace engine
