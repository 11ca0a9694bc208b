/*
 * Reduces a wished window size to the usable area with one scale for both sides, never enlarging
 * it.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>

namespace engine {

WindowSize FitWindow(WindowSize wished, WindowSize usable) {
    wished.width = std::max(1, wished.width);
    wished.height = std::max(1, wished.height);
    if (usable.width <= 0 || usable.height <= 0) return wished;
    if (wished.width <= usable.width && wished.height <= usable.height) return wished;
    // The tighter side decides: 1000 × 2000 in 1920 × 1000 gives min(1.92, 0.5), so 500 × 1000.
    double scale =
        std::min(static_cast<double>(usable.width) / wished.width, static_cast<double>(usable.height) / wished.height);
    return {std::max(1, static_cast<int>(wished.width * scale)), std::max(1, static_cast<int>(wished.height * scale))};
}

}  // namespace engine
