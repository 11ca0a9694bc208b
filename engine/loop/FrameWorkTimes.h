#pragma once
// How long each frame's own work took (update, drawing and presenting, not the wait for the next frame),
// kept as a histogram so a run of any length costs the same memory; answers percentiles for --timings.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class FrameWorkTimes {
public:
    static constexpr double kBucketMilliseconds = 0.01;
    static constexpr std::size_t kBuckets = 20000;  // up to 200 ms; slower frames share the last bucket

    void Add(double milliseconds);
    std::uint64_t count() const { return _count; }
    double max() const { return _max; }
    // The smallest time at or under which `fraction` (0..1] of the frames fall, to a bucket's width; the
    // slowest frame's own time when that lies in the last bucket; 0 with no frames.
    double Percentile(double fraction) const;
    // "N frames, p50 X ms, p99 Y ms, max Z ms".
    std::string Summary() const;

private:
    std::array<std::uint32_t, kBuckets> _buckets{};
    std::uint64_t _count = 0;
    double _max = 0;
};

}  // namespace engine
