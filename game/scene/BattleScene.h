#pragma once
#include <vector>

#include "engine/core/SceneLoader.h"

namespace engine {
class Scene;
}

namespace game {

class GameContent;

// Builds the battle scene "SampleScene" from the authored layout, at once or in steps.
class BattleScene {
public:
    static constexpr const char* kName = "SampleScene";
    static void Build(engine::Scene& scene, const GameContent& content);
    static std::vector<engine::SceneLoader::Step> Steps(engine::Scene& scene, const GameContent& content);
};

}  // namespace game
