/*
 * Refuses screenshots: it reports the path on stderr and returns false, as nothing is drawn.
 */
#include <iostream>

#include "engine/render/RenderBackend.h"

namespace engine {

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    std::cerr << "cogwork: cannot save the screenshot " << path << ": headless runs draw nothing\n";
    return false;
}

}  // namespace engine
