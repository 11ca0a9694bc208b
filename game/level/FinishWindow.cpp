/*
 * Fills the result labels and opens the window after a pause. ShowWindow writes the rewards and
 * schedules DelayShow; ShowSummary only fills labels, so it neither opens the window nor affects
 * the timer.
 */
#include "game/level/FinishWindow.h"

#include "engine/ui/Label.h"
#include "game/app/AnalyticsEvents.h"
#include "game/app/Window.h"

namespace game {

void FinishWindow::ShowWindow(int papperClips, int coffeePoints, int wavesCount) {
    if (_TextPapperClips) _TextPapperClips->text = "x" + std::to_string(papperClips);
    if (_TextCoffeePoints) _TextCoffeePoints->text = "x" + std::to_string(coffeePoints);
    if (_TextWavesCount) _TextWavesCount->text = "Waves: " + std::to_string(wavesCount);
    // The window object itself is hidden until then, so this is a delayed call rather than a routine.
    Invoke(kShowDelay, [this] { DelayShow(); });
    // Sent right away rather than from DelayShow, so a game left during the delay is still
    // reported.
    AnalyticsEvents::CompletetGame(wavesCount);
}

void FinishWindow::ShowSummary(int bestWaves, bool newBest, int kills, int employeesSent, int donutsEarned) {
    if (_TextBest) _TextBest->text = BestText(bestWaves, newBest);
    if (_TextKills) _TextKills->text = std::to_string(kills);
    if (_TextEmployees) _TextEmployees->text = std::to_string(employeesSent);
    if (_TextDonuts) _TextDonuts->text = std::to_string(donutsEarned);
}

std::string FinishWindow::BestText(int bestWaves, bool newBest) {
    return newBest ? "New best!" : "Best: " + std::to_string(bestWaves);
}

// Prefers the animated `_Window` and otherwise switches the object itself; CloseWindow makes the
// same choice, so what one opens the other can close.
void FinishWindow::DelayShow() {
    if (_Window)
        _Window->ShowWindow();
    else
        gameObject().SetActive(true);
}

void FinishWindow::CloseWindow() {
    if (_Window)
        _Window->HideWindow();
    else
        gameObject().SetActive(false);
}

}  // namespace game
