#pragma once
// Shows the current floor as a strip of pictures: each slide moves the strip one picture to the left and
// recycles the picture that left the view at the right end, so the strip never runs out. A floor change
// replaces the strip with the next floor's and announces it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DiContainer;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct LevelSO;
struct FloorSO;
class Background;
class LevelManager;

class BackgroundSwitcher : public engine::Component {
public:
    float _SwitchDuration = 1;
    float _BottomY = -4;

    void Inject(engine::DiContainer& container) override;
    // Builds the strip of the floor at `floorIndex` (limited to the level's floors) and announces it.
    void Init(const LevelSO* level, int floorIndex = 0);
    void SlideBackground(bool nextFloor);

    int FloorIndex() const { return _floorIndex; }
    bool IsSliding() const { return _isSliding; }
    Background* CurrentBackground() const { return _backgrounds.Get(); }
    // The pictures in carousel order, the one in view first.
    std::vector<engine::SpriteRenderer*> Pictures() const;

private:
    void InitBackgrounds();
    void PositionBackgrounds();
    void NexFloor();
    void AnimateMove(float targetOffset);
    void OnCompleteMove();
    void ShowMessage();
    const FloorSO* CurrentFloor() const;

    bool _isSliding = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    engine::Ref<Background> _backgrounds;
    int _floorIndex = 0;
    const LevelSO* _levelSO = nullptr;
    engine::DiContainer* _diContainer = nullptr;
    LevelManager* _levelManager = nullptr;
};

}  // namespace game
