#pragma once
namespace engine {

// How a tween or sequence starts its next cycle.
enum class LoopType {
    Restart,      // jumps back to the start
    Yoyo,         // plays backwards, then forwards again
    Incremental,  // continues from the end, adding the same change again (sequences treat it as Restart)
};

}  // namespace engine
