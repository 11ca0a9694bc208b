#pragma once
// Whether a frame is worth drawing. A frame that changes nothing is not drawn: the window still shows it.
// One where only a small part moves by itself (the main gear turning, a hint's finger) is drawn at a
// quiet rate, which is what the look allows and a phone's battery thanks it for; as soon as the pointer is
// in use, or much of the screen moves, every frame is drawn again.
#include "engine/render/FrameDamage.h"

namespace engine {

class IdleFrames {
public:
    static constexpr double kQuietFramesPerSecond = 30;
    // Up to this many items within this share of the screen moving by itself counts as quiet; a wave's
    // walkers, bars and counters are more.
    static constexpr std::size_t kQuietItems = 6;
    static constexpr float kQuietShare = 0.4f;
    // After the pointer's last event, frames keep their full rate this long (a drag's end, a tap's answer).
    static constexpr double kPointerSettleSeconds = 0.5;

    // `now` in seconds; `pointerActive` while pressed or within the settle time; `mustDraw` when the window
    // lost its picture. Notes the frame as drawn when it says yes.
    bool ShouldDraw(const FrameDamage& damage, float screenShare, double now, bool pointerActive, bool mustDraw);

    // Seconds from `now` to the next frame worth drawing while the last one was quiet (nothing changed, or
    // only a quiet change, the pointer idle): the loop may wait that long. 0 when it should not wait.
    double QuietWait(double now) const;

    std::size_t unchanged() const { return _unchanged; }  // frames not drawn: nothing changed
    std::size_t deferred() const { return _deferred; }    // frames not drawn: a quiet change waited

private:
    bool _drawnOnce = false;
    bool _quiet = false;  // the last frame asked for no more than the quiet rate
    double _lastDrawn = 0;
    std::size_t _unchanged = 0, _deferred = 0;
};

}  // namespace engine
