/*
 * Collects named durations in the order they were added and joins them with the backend's figures
 * into one line of text.
 */
#include "game/app/StartupTimings.h"

#include <cstdio>

namespace game {

namespace {
// One decimal is kept, so 12.34 gives "12.3".
std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}
}  // namespace

void StartupTimings::Add(const std::string& phase, double milliseconds) { _phases.emplace_back(phase, milliseconds); }

std::string StartupTimings::Line(const engine::BackendTimings& backend, double soundsMs, bool soundsDone,
                                 double firstFrameMs) const {
    std::string line = "start-up (ms):";
    for (const auto& phase : _phases) line += " " + phase.first + " " + Milliseconds(phase.second) + ",";
    line += " renderer " + Milliseconds(backend.renderer) + ", fonts " + Milliseconds(backend.fonts) + ", pictures " +
            Milliseconds(backend.pictures) + ", sounds ";
    // An unfinished 120 ms reads "120.0 so far on a worker", and a finished zero still prints
    // "0.0"; only zero and unfinished counts as not synthesised.
    if (soundsMs > 0 || soundsDone)
        line += Milliseconds(soundsMs) + (soundsDone ? "" : " so far") + " on a worker";
    else
        line += "not synthesised";
    line += ", first frame " + Milliseconds(firstFrameMs) + " since start";
    return line;
}

}  // namespace game
