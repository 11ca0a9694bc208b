#pragma once
// The battle's time controls and the back key: the speed and pause buttons beside the top bar, the pause
// panel (resume, settings, home), and the router that sends Escape or the phone's back key to the top panel.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class BackKeyRouter;
class BattleClock;
class GameManager;
class HomeNotify;
class PausePanel;

class BattleControls {
public:
    static constexpr int kButtonsCanvasOrder = 10;
    static constexpr int kPauseCanvasOrder = 15;  // under the leave panel it can open

    struct Built {
        engine::GameObject* buttons = nullptr;  // the speed and pause buttons
        PausePanel* pause = nullptr;
        BackKeyRouter* back = nullptr;
    };

    // Before the panels that stop time through it.
    static BattleClock& BuildClock(engine::Scene& scene);
    static Built Build(engine::Scene& scene, BattleClock& clock, GameManager& gameManager, HomeNotify& home);
};

}  // namespace game
