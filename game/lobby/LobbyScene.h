#pragma once
#include <vector>

#include "engine/core/SceneLoader.h"

namespace engine {
class Scene;
}

namespace game {

class GameContent;

// Builds the lobby scene "Lobby" from its authored layout, at once or in steps.
class LobbyScene {
public:
    static constexpr const char* kName = "Lobby";
    static void Build(engine::Scene& scene, const GameContent& content);
    static std::vector<engine::SceneLoader::Step> Steps(engine::Scene& scene, const GameContent& content);
};

}  // namespace game
