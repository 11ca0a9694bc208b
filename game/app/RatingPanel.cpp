/*
 * Builds the rating window once in the persistent scene and puts one question at a time through
 * it. Show stores the caller's callback and resets the stars; a press then sets _answered, and
 * Close hides the window and hands the callback the result, 1 to 5 for a star or 0 for "Not now".
 * A star goes through CloseAfterThanks first, while "Not now" closes at once.
 */
#include "game/app/RatingPanel.h"

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/AnalyticsEvents.h"
#include "game/app/GameContent.h"
#include "game/app/Window.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;

namespace {
constexpr engine::Color kStarOff{0.78f, 0.8f, 0.86f, 1};
constexpr engine::Color kStarOn{1.0f, 0.76f, 0.2f, 1};
constexpr const char* kPrompt = "Tap a star to rate the game";

RatingPanel& Build(engine::Scene& scene, const GameContent& content) {
    engine::Scene::ConstructionScope scope(scene, /*inject=*/false);
    GameObject& canvas = UiKit::ScreenCanvas(scene, "RatingPanel", RatingPanel::kSortingOrder);
    auto& rating = canvas.AddComponent<RatingPanel>();
    GameObject& fade = UiKit::ModalBackdrop(canvas, "Fade", 0.6f);
    fade.SetActive(false);
    GameObject& panel = UiKit::Object(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 520});
    UiKit::AddPanel(panel, UiKit::kPaper, 36);
    UiKit::AddLabel(UiKit::Object(panel, "Title", {0.5f, 0}, {0, 80}, {560, 70}), "Enjoying Cogwork Office?", 46,
                    UiKit::kInk);
    rating._TextPrompt = &UiKit::AddLabel(UiKit::Object(panel, "Prompt", {0.5f, 0}, {0, 150}, {560, 50}), kPrompt, 34,
                                          {0.35f, 0.37f, 0.45f, 1});
    rating._TextPrompt->bold = false;
    for (int i = 1; i <= RatingPanel::kStars; ++i) {
        // Star 3 sits in the middle: the offsets run -216, -108, 0, 108, 216, which leaves a gap
        // of 12 between stars 96 wide.
        float x = (static_cast<float>(i) - 3.0f) * 108.0f;
        GameObject& star = UiKit::Object(panel, "Star " + std::to_string(i), {0.5f, 0}, {x, 262}, {96, 96});
        auto& image = star.AddComponent<engine::Image>();
        image.sprite = content.SpriteOr("icon_star", {0.4f, 0.4f});
        image.color = kStarOff;
        // The number is captured by value because i changes with the loop; the reference to rating
        // stays good because the component lives on the same canvas as the star.
        UiKit::MakePressable(star).onClick.Add([&rating, i] { rating.PressStar(i); });
        rating._Stars.push_back(&image);
    }
    GameObject& notNow = UiKit::Object(panel, "NotNow", {0.5f, 1}, {0, -80}, {300, 92});
    UiKit::AddButton(notNow, "Not now", {0.45f, 0.5f, 0.6f, 1}).onClick.Add([&rating] { rating.PressButtonNotNow(); });
    rating._Window = &Window::Attach(canvas, panel, &fade);
    panel.SetActive(false);
    return rating;
}
}  // namespace

RatingPanel& RatingPanel::Find(engine::Engine& engine, const GameContent& content) {
    // Looked up in this engine's own scene rather than kept in a static, so a second engine gets
    // its own panel.
    if (auto* found = engine.persistentScene().FindObjectOfType<RatingPanel>(true)) return *found;
    return Build(engine.persistentScene(), content);
}

bool RatingPanel::shown() const { return _Window && _Window->shown(); }

void RatingPanel::Show(Closed closed) {
    _closed = std::move(closed);
    _answered = false;
    PaintStars(0);
    if (_TextPrompt) _TextPrompt->text = kPrompt;
    if (_Window) _Window->ShowWindow();
    AnalyticsEvents::ShowRateUs();
}

void RatingPanel::PressStar(int stars) {
    // The window is still shown during the thanks, so shown() alone would let a second tap start
    // another close.
    if (_answered || !shown()) return;
    _answered = true;
    PaintStars(stars);
    if (_TextPrompt) _TextPrompt->text = "Thank you!";
    // The lit stars and the thanks stay a moment; real time, so a paused game closes it too.
    StartRoutine(CloseAfterThanks(stars));
}

engine::Routine RatingPanel::CloseAfterThanks(int stars) {
    co_await engine::WaitUnscaled(kThanksSeconds);
    Close(stars);
}

void RatingPanel::PressButtonNotNow() {
    if (_answered || !shown()) return;
    _answered = true;
    Close(0);
}

void RatingPanel::Close(int stars) {
    if (_Window) _Window->HideWindow();
    Closed closed;
    // Emptied before the call, so the callback runs once and may call Show again without its new
    // callback being lost.
    closed.swap(_closed);
    if (closed) closed(stars);
}

void RatingPanel::PaintStars(int lit) {
    // With lit at 3, indices 0 to 2 light up and 3 and 4 go dark; 0 darkens the whole row.
    for (std::size_t i = 0; i < _Stars.size(); ++i)
        if (_Stars[i]) _Stars[i]->color = static_cast<int>(i) < lit ? kStarOn : kStarOff;
}

}  // namespace game
