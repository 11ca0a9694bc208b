#pragma once
// The scene the application opens on: our logo with a turning gear, the load's progress slider, the
// settings manager (the run's one instance) and the InitApp component that picks the first scene.
namespace engine {
class Preferences;
class Scene;
class SocialPlatform;
}  // namespace engine

namespace game {

class GameContent;

class StartupScene {
public:
    static constexpr const char* kName = "Startup";

    static void Build(engine::Scene& scene, const GameContent& content, engine::SocialPlatform* social,
                      engine::Preferences* prefs);
};

}  // namespace game
