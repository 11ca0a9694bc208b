#pragma once
#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class Window;

// The results of a completed level: paper clips, coffee points and waves reached.
class FinishWindow : public engine::Component {
public:
    static constexpr float kShowDelay = 2.0f;

    engine::Label* _TextPapperClips = nullptr;
    engine::Label* _TextCoffeePoints = nullptr;
    engine::Label* _TextWavesCount = nullptr;
    // Opens and closes this object with its panel's animation; without one it is simply shown and hidden.
    Window* _Window = nullptr;

    void ShowWindow(int papperClips, int coffeePoints, int wavesCount);
    void DelayShow();
    void CloseWindow();
};

}  // namespace game
