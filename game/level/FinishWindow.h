#pragma once
#include <string>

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
    // The record and what the battle did; each optional.
    engine::Label* _TextBest = nullptr;
    engine::Label* _TextKills = nullptr;
    engine::Label* _TextEmployees = nullptr;
    engine::Label* _TextDonuts = nullptr;

    void ShowWindow(int papperClips, int coffeePoints, int wavesCount);
    // "New best!" or "Best: 17", and the battle's kills, employees sent and donuts earned.
    void ShowSummary(int bestWaves, bool newBest, int kills, int employeesSent, int donutsEarned);
    static std::string BestText(int bestWaves, bool newBest);
    void DelayShow();
    void CloseWindow();
};

}  // namespace game
