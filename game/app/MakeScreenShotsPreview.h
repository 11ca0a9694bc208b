#pragma once
// Takes promotional pictures: two seconds after it starts, and then every half second, it shows one of
// its figures alone and saves a picture of the screen as "preview_<figure's name>.png", until every
// figure has had its turn.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class MakeScreenShotsPreview : public engine::Component {
public:
    static constexpr double kFirstDelay = 2.0;
    static constexpr double kRepeat = 0.5;
    static constexpr float kSaveDelay = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> Dragons;
    // Where the pictures go; empty: the working folder.
    std::filesystem::path _OutputDir;
    // Raised after the last picture was taken.
    engine::Event<> OnFinished;
    // Writes a picture of the screen; the window's last frame by default. False when it could not.
    std::function<bool(const std::string& file)> _SaveScreen;

    void StartScreenshots();
    void DelaySaveScreen();
    int currentDragon() const { return _currentDragon; }
    bool finished() const { return _finished; }
    int failures() const { return _failures; }
    static std::string FileNameFor(const std::string& objectName) { return "preview_" + objectName + ".png"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Repeat();
    bool SaveScreenshotToFile(const std::string& file);

    int _currentDragon = 0;
    bool _finished = false;
    int _failures = 0;
};

}  // namespace game
