/*
 * Keeps a short list of rectangles that covers all usable ones added. Add merges a new rectangle
 * with the parts it touches, then joins pairs until at most kMost are left. Both steps store
 * through Absorb, which keeps the parts from touching one another, so Area can simply sum them.
 */
#include "engine/render/DamageParts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A NaN would fail the comparisons in Touch, and an infinite side would spoil the areas compared
// later.
bool Usable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) && r.w > 0 &&
           r.h > 0;
}

float AreaOf(const Rect& r) { return r.w * r.h; }
}  // namespace

Rect DamageParts::Join(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Shared edges count: {0,0,10,10} and {10,0,5,5} touch.
bool DamageParts::Touch(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

void DamageParts::Add(const Rect& r) {
    if (!Usable(r)) return;
    Absorb(r);
    while (_rects.size() > kMost) JoinCheapestPair();
}

// A join can reach parts neither side touched before, so it is absorbed again until it touches none.
void DamageParts::Absorb(Rect r) {
    // With parts {0,0,1,10} and {4,8,2,2}, adding {1,0,5,1} touches only the first, but their join
    // {0,0,6,10} reaches the second too.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            if (!Touch(_rects[i], r)) continue;
            r = Join(_rects[i], r);
            _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
            joined = true;
            break;
        }
    }
    _rects.push_back(r);
}

void DamageParts::JoinCheapestPair() {
    // Needs at least two parts; these two are joined if no waste below compares smaller than the
    // start value.
    std::size_t bestA = 0, bestB = 1;
    float bestWaste = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < _rects.size(); ++a) {
        for (std::size_t b = a + 1; b < _rects.size(); ++b) {
            // The area the join adds: {0,0,10,10} and {20,0,10,10} give 300 - 100 - 100 = 100.
            float waste = AreaOf(Join(_rects[a], _rects[b])) - AreaOf(_rects[a]) - AreaOf(_rects[b]);
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    }
    Rect joined = Join(_rects[bestA], _rects[bestB]);
    // The higher index goes first, so bestA still names the same part.
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestA));
    Absorb(joined);
}

float DamageParts::Area() const {
    float area = 0;
    for (const Rect& r : _rects) area += AreaOf(r);
    return area;
}

Rect DamageParts::Bounds() const {
    if (_rects.empty()) return {};
    Rect box = _rects.front();
    for (const Rect& r : _rects) box = Join(box, r);
    return box;
}

}  // namespace engine
