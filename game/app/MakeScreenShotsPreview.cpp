/*
 * Steps through Dragons by index: Repeat calls StartScreenshots each round, which hides every
 * figure, shows the current one and schedules DelaySaveScreen, and that saves the picture and
 * moves _currentDragon on. The save has to land before the next round, so kSaveDelay (0.1) must
 * stay below kRepeat (0.5).
 */
#include "game/app/MakeScreenShotsPreview.h"

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"

namespace game {

void MakeScreenShotsPreview::Start() { StartRoutine(Repeat()); }

engine::Routine MakeScreenShotsPreview::Repeat() {
    co_await engine::Wait(kFirstDelay);
    while (!_finished) {
        StartScreenshots();
        if (_finished) co_return;
        co_await engine::Wait(kRepeat);
    }
}

void MakeScreenShotsPreview::StartScreenshots() {
    if (_finished) return;
    for (auto& dragon : Dragons)
        if (engine::GameObject* obj = dragon.Get()) obj->SetActive(false);
    // With three figures the fourth round finds the index at 3 and finishes; an empty list
    // finishes on the first.
    if (_currentDragon >= static_cast<int>(Dragons.size())) {
        _finished = true;
        OnFinished.Invoke();
        return;
    }
    engine::GameObject* current = Dragons[static_cast<std::size_t>(_currentDragon)].Get();
    if (current) {
        current->SetActive(true);
        if (auto* animator = current->GetComponentInChildren<engine::Animator>()) animator->SetInteger("Animation", 0);
    }
    // The default save takes the last frame drawn, so the figure must be on screen first.
    Invoke(kSaveDelay, [this] { DelaySaveScreen(); });
}

void MakeScreenShotsPreview::DelaySaveScreen() {
    std::size_t index = static_cast<std::size_t>(_currentDragon);
    if (index >= Dragons.size()) return;
    // A figure destroyed meanwhile is skipped: there is nothing of it to show.
    if (engine::GameObject* obj = Dragons[index].Get())
        if (!SaveScreenshotToFile((_OutputDir / FileNameFor(obj->name())).string())) ++_failures;
    // Advances even after a failed save, so one figure cannot stall the run.
    ++_currentDragon;
}

bool MakeScreenShotsPreview::SaveScreenshotToFile(const std::string& file) {
    if (_SaveScreen) return _SaveScreen(file);
    return engine().backend().SaveScreenshot(file);
}

void MakeScreenShotsPreview::OnDestroy() { OnFinished.Clear(); }

}  // namespace game
