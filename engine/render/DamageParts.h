#pragma once
// The changed places of a frame as a few rectangles that do not overlap, instead of one box around them
// all: the main gear turning in the middle and a hint's finger at the bottom are two small parts, where
// their common box would be a third of the screen.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DamageParts {
public:
    // More parts than this are joined: each part is a pass over the draw list.
    static constexpr std::size_t kMost = 4;

    // Joins `r` with every part it overlaps or touches, and the two parts whose join wastes the least
    // area while there are too many. Empty or non-finite rectangles are ignored.
    void Add(const Rect& r);
    const std::vector<Rect>& rects() const { return _rects; }
    bool empty() const { return _rects.empty(); }
    // The area the parts cover (they do not overlap).
    float Area() const;
    // The smallest rectangle around every part (zero-sized when there is none).
    Rect Bounds() const;

    static Rect Join(const Rect& a, const Rect& b);
    static bool Touch(const Rect& a, const Rect& b);

private:
    void Absorb(Rect r);
    void JoinCheapestPair();

    std::vector<Rect> _rects;
};

}  // namespace engine
