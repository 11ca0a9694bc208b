#include "engine/render/PixelRatioGovernor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

float PixelRatioGovernor::CssPerLogical(float cssW, float cssH, float logicalW, float logicalH) {
    if (!(logicalW > 0) || !(logicalH > 0) || !(cssW > 0) || !(cssH > 0)) return 1;
    return std::min(cssW / logicalW, cssH / logicalH);
}

void PixelRatioGovernor::Reset(float deviceRatio, float textCssPixels) {
    if (!(deviceRatio > 0) || !std::isfinite(deviceRatio)) deviceRatio = 1;
    _ceiling = std::min(deviceRatio, kMaxStartRatio);
    float readable = textCssPixels > 0 && std::isfinite(textCssPixels) ? kReadableTextPixels / textCssPixels : 1;
    // Never above where it starts: a screen too small for readable text gets the device's best, no more.
    _floor = std::min(readable, _ceiling);
    _ratio = _ceiling;
    _recent.clear();
    _roomyFrames = 0;
    _waitUp = kFirstWaitUp;
    _onTrial = false;
    _trialWindows = 0;
}

void PixelRatioGovernor::Move(float to) {
    _ratio = std::clamp(to, _floor, _ceiling);
    _recent.clear();
    _roomyFrames = 0;
}

bool PixelRatioGovernor::AddFrame(double intervalMs, double budgetMs) {
    if (!(intervalMs > 0) || intervalMs > kGapMilliseconds || !(budgetMs > 0)) return false;
    _recent.push_back(intervalMs);
    if (_recent.size() < kWindow) return false;
    // Long by the window's median frame: one slow frame (a picture made, a page hiccup) moves nothing. Room
    // by its mean: a browser's frames jitter either side of the budget.
    double mean = std::accumulate(_recent.begin(), _recent.end(), 0.0) / static_cast<double>(_recent.size());
    std::nth_element(_recent.begin(), _recent.begin() + _recent.size() / 2, _recent.end());
    double median = _recent[_recent.size() / 2];
    _recent.clear();
    if (_onTrial) {
        _trialWindows += 1;
        if (_trialWindows > kTrialWindows) _onTrial = false;  // the step up held
    }
    float before = _ratio;
    if (median > budgetMs * kLongFrame) {
        _roomyFrames = 0;
        if (_ratio <= _floor) return false;
        // A step up that did not hold: wait twice as long before the next try.
        if (_onTrial) _waitUp = std::min(_waitUp * 2, kLongestWaitUp);
        _onTrial = false;
        Move(_ratio - kStep);
        ++_stepsDown;
        return _ratio != before;
    }
    _roomyFrames = mean <= budgetMs * kRoomyFrame ? _roomyFrames + kWindow : 0;
    if (_roomyFrames >= _waitUp && _ratio < _ceiling) {
        Move(_ratio + kStep);
        ++_stepsUp;
        _onTrial = true;
        _trialWindows = 0;
    }
    return _ratio != before;
}

}  // namespace engine
