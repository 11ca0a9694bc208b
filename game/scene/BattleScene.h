#pragma once
namespace engine {
class Scene;
}

namespace game {

class GameContent;

// Builds the battle scene "SampleScene" from the authored layout.
class BattleScene {
public:
    static constexpr const char* kName = "SampleScene";
    static void Build(engine::Scene& scene, const GameContent& content);
};

}  // namespace game
