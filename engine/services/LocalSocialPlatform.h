#pragma once
// The platform of a build with no social network behind it: it initialises on the next frame and keeps
// each activation as one JSON line in a log file, so a player or a tester can see when the game came
// back. A log that cannot be written drops the line.
#include <filesystem>

#include "engine/services/SocialPlatform.h"

namespace engine {

class LocalSocialPlatform : public SocialPlatform {
public:
    explicit LocalSocialPlatform(std::filesystem::path logFile) : _logFile(std::move(logFile)) {}

    void ActivateApp() override;
    void Update() override;
    int activations() const { return _activations; }
    const std::filesystem::path& logFile() const { return _logFile; }

protected:
    void StartInit() override { _initDue = true; }

private:
    std::filesystem::path _logFile;
    bool _initDue = false;
    int _activations = 0;
};

}  // namespace engine
