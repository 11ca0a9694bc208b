#pragma once
// The start-up's phases in milliseconds, for --timings: what the application measured itself (content,
// the first scene, the first frame since it started) and what the window reports (renderer, fonts,
// pictures) and the sound worker. Printed once, after the first frame has been presented.
#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace game {

class StartupTimings {
public:
    StartupTimings() : _start(Clock::now()) {}

    // Runs fn and notes how long it took under `phase`.
    template <class Fn>
    auto Measure(const std::string& phase, Fn fn) {
        auto start = Clock::now();
        struct Note {
            StartupTimings& timings;
            const std::string& phase;
            Clock::time_point start;
            ~Note() { timings.Add(phase, Since(start)); }
        } note{*this, phase, start};
        return fn();
    }
    void Add(const std::string& phase, double milliseconds);
    double SinceStart() const { return Since(_start); }

    // One line: every phase noted, then the backend's, the sounds' and the first frame.
    std::string Line(const engine::BackendTimings& backend, double soundsMs, bool soundsDone,
                     double firstFrameMs) const;

private:
    using Clock = std::chrono::steady_clock;
    static double Since(Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    }

    Clock::time_point _start;
    std::vector<std::pair<std::string, double>> _phases;
};

}  // namespace game
