#pragma once
// Chooses the drawing buffer's pixel ratio (buffer pixels per CSS pixel) by what the frames can afford: it
// starts at the device's ratio, capped, steps down when frames run long and back up when they have had
// room for a while, but never below the ratio that keeps the smallest text readable. A step up that makes
// frames run long again is undone, and the next try waits twice as long, so the ratio does not see-saw.
// It only counts: the platform measures the frames and resizes the buffer.
#include <cstddef>
#include <vector>

namespace engine {

class PixelRatioGovernor {
public:
    static constexpr float kMaxStartRatio = 2.0f;
    static constexpr float kStep = 0.25f;
    // Frames judged together, and how many of them run long before a step down.
    static constexpr std::size_t kWindow = 30;
    static constexpr double kLongFrame = 1.25;  // times the budget
    static constexpr double kRoomyFrame = 1.1;
    static constexpr std::size_t kFirstWaitUp = 120;         // frames in on-budget windows before a step back up
    static constexpr std::size_t kTrialWindows = 4;          // a step up that holds this long is kept
    static constexpr std::size_t kLongestWaitUp = 120 * 64;  // about two minutes
    static constexpr double kGapMilliseconds = 250;          // longer: the page was away, not slow
    // The smallest text (logical pixels) and the buffer pixels it needs to stay readable.
    static constexpr float kSmallestText = 22.0f;
    static constexpr float kReadableTextPixels = 12.0f;

    // Starts again for a device of this ratio, on a screen whose smallest text is drawn `textCssPixels`
    // CSS pixels high.
    void Reset(float deviceRatio, float textCssPixels);
    // One frame, `intervalMs` after the one before, against a budget of `budgetMs`; true when the ratio
    // changed (the buffer is to be resized).
    bool AddFrame(double intervalMs, double budgetMs);

    float ratio() const { return _ratio; }
    float ceiling() const { return _ceiling; }
    float floor() const { return _floor; }
    std::size_t stepsDown() const { return _stepsDown; }
    std::size_t stepsUp() const { return _stepsUp; }

    // The CSS pixels a logical pixel covers when a logical screen of logicalW × logicalH fits, shape kept,
    // into cssW × cssH.
    static float CssPerLogical(float cssW, float cssH, float logicalW, float logicalH);

private:
    void Move(float to);

    float _ratio = 1, _ceiling = 1, _floor = 1;
    std::vector<double> _recent;   // the current window's intervals
    std::size_t _roomyFrames = 0;  // in windows on budget, in a row
    std::size_t _waitUp = kFirstWaitUp;
    bool _onTrial = false;  // the last move was a step up, not yet held for kTrialWindows
    std::size_t _trialWindows = 0;
    std::size_t _stepsDown = 0, _stepsUp = 0;
};

}  // namespace engine
