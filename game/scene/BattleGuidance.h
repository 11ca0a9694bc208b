#pragma once
// What teaches and explains on the battle's screen: the first battle's hints (a finger and a line) and the
// line that says what a tapped offer does or why a drop failed.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class FirstBattleHints;
class GameContent;
class OfferInfo;

class BattleGuidance {
public:
    static constexpr int kCanvasOrder = 12;  // over the battle's buttons, under its panels

    struct Built {
        FirstBattleHints* hints = nullptr;
        OfferInfo* offerInfo = nullptr;
    };

    static Built Build(engine::Scene& scene, const GameContent& content, engine::GameObject& startButton);
};

}  // namespace game
