#pragma once
// The in-game rating panel the local review service shows: five stars and "Not now". Kept across scenes
// (it is built into the scene of objects kept across loads the first time it is needed) and drawn above
// every other window. It reports "show_rateus" each time it really appears.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Engine;
class Image;
class Label;
}  // namespace engine

namespace game {

class GameContent;
class Window;

class RatingPanel : public engine::Component {
public:
    static constexpr int kSortingOrder = 60;
    static constexpr int kStars = 5;
    static constexpr float kThanksSeconds = 0.8f;

    using Closed = std::function<void(int stars)>;

    Window* _Window = nullptr;
    std::vector<engine::Image*> _Stars;
    engine::Label* _TextPrompt = nullptr;

    // The panel of this engine, built on first use.
    static RatingPanel& Find(engine::Engine& engine, const GameContent& content);
    void Show(Closed closed);
    void PressStar(int stars);
    void PressButtonNotNow();
    bool shown() const;

private:
    engine::Routine CloseAfterThanks(int stars);
    void Close(int stars);
    void PaintStars(int lit);

    Closed _closed;
    bool _answered = false;
};

}  // namespace game
