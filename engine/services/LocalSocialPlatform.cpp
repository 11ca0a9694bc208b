/*
 * Initialisation succeeds one Update late: StartInit raises a flag, and the next Update takes it
 * down and calls FinishInit. Activations count only once that has happened, and the count goes up
 * even when the log cannot be opened.
 */
#include "engine/services/LocalSocialPlatform.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace engine {

namespace {
std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
}  // namespace

void LocalSocialPlatform::Update() {
    if (!_initDue) return;
    // Lowered before FinishInit, whose completions may call back into the platform.
    _initDue = false;
    FinishInit(true);
}

void LocalSocialPlatform::ActivateApp() {
    if (!IsInitialized()) return;
    ++_activations;
    std::ofstream out(_logFile, std::ios::app);
    if (!out) return;
    out << "{\"event\": \"activate_app\", \"count\": " << _activations << ", \"at\": \"" << UtcNow() << "\"}\n";
}

}  // namespace engine
