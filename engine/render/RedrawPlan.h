#pragma once
// What a drawn frame repaints and what of it reaches the window. Where the window's back buffer is known
// to keep the last frame, only the changed parts are drawn again, each as a pass clipped to it, and only
// they are shown; everywhere else (the browser's buffer is not kept, a window that lost its picture, much
// of the screen changing) the whole frame is drawn and shown.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct RedrawPlan {
    // Above this share of the screen one whole pass costs less than clipped passes over the draw list.
    static constexpr float kMostShare = 0.5f;
    // Clips are grown by this (logical pixels) past the damage, and copies by this many target pixels past
    // the clips, so rounding on the way to target pixels never cuts a changed pixel off.
    static constexpr int kClipSlack = 1;
    static constexpr int kCopySlack = 2;

    bool whole = true;
    std::vector<PixelRect> clips;   // partial frames: logical pixels, one clipped pass each
    std::vector<PixelRect> copies;  // target pixels, top-left origin: what the window is sent

    // `keptBackBuffer` when the target still holds the last frame drawn in full and nothing since took it;
    // the logical screen (screenW × screenH) is drawn at `scale` target pixels each, from `origin` (target
    // pixels, where letterbox bars push it) into a target of outputW × outputH pixels. `list` is the frame
    // being drawn: a part that cuts into a clipped item's clip takes all of that clip, since a clip cut by
    // a part rounds to other target pixels than the clip alone does. `reach` as the damage was found with.
    static RedrawPlan For(const FrameDamage& damage, const DrawList& list, bool keptBackBuffer, float screenW,
                          float screenH, float scale, Vec2 origin, int outputW, int outputH,
                          const PictureReach& reach = {});
};

}  // namespace engine
