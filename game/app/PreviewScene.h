#pragma once
// The scene behind --preview-shots: every employee's figure standing alone on a plain backdrop, one at a
// time, with MakeScreenShotsPreview saving a picture of each into a folder.
#include <filesystem>
#include <functional>

namespace engine {
class Scene;
}

namespace game {

class GameContent;
class MakeScreenShotsPreview;

class PreviewScene {
public:
    static constexpr const char* kName = "Preview";

    static MakeScreenShotsPreview& Build(engine::Scene& scene, const GameContent& content,
                                         const std::filesystem::path& outputDir);
};

}  // namespace game
