/*
 * Waits for input by plain sleeping, skipped for zero or negative times, and answers a headless
 * screenshot request with an error message and false.
 */
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/render/RenderBackend.h"

namespace engine {

void RenderBackend::WaitForInput(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    std::cerr << "cogwork: cannot save the screenshot " << path << ": headless runs draw nothing\n";
    return false;
}

}  // namespace engine
