#pragma once
// The size a window opens at: the wished size, shrunk with its shape kept until it fits the screen's free
// area (a portrait window on a landscape desktop would otherwise open cut off at the bottom).
namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// `usable` of zero or less in either direction means "unknown": the wished size is kept.
WindowSize FitWindow(WindowSize wished, WindowSize usable);

}  // namespace engine
