/*
 * Builds a floor's row of pictures from its prefab, lays them edge to edge and tweens the row
 * sideways. Init has to come first, since it supplies the level that CurrentFloor reads. A slide
 * runs from SlideBackground through AnimateMove to OnCompleteMove, and _isSliding shuts out a
 * second one in between. The order of _sprites matches the order on screen, so a slide can aim at
 * index 1 and the recycling step can take the front.
 */
#include "game/level/BackgroundSwitcher.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/economy/FloorProgress.h"
#include "game/level/Background.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"
#include "game/scene/FloorSO.h"
#include "game/scene/LevelSO.h"

namespace game {

void BackgroundSwitcher::Inject(engine::DiContainer& container) {
    _diContainer = container.TryResolve<engine::DiContainer>();
    _levelManager = container.TryResolve<LevelManager>();
}

void BackgroundSwitcher::Init(const LevelSO* level, int floorIndex) {
    _levelSO = level;
    int last = _levelSO ? static_cast<int>(_levelSO->Floors.size()) - 1 : 0;
    // The inner max keeps the range valid for a level with no floors, where last is -1. With three
    // floors, an index of 5 becomes 2.
    _floorIndex = std::clamp(floorIndex, 0, std::max(last, 0));
    InitBackgrounds();
    ShowMessage();
}

const FloorSO* BackgroundSwitcher::CurrentFloor() const {
    if (!_levelSO || _floorIndex < 0 || _floorIndex >= static_cast<int>(_levelSO->Floors.size())) return nullptr;
    return _levelSO->Floors[static_cast<std::size_t>(_floorIndex)];
}

std::vector<engine::SpriteRenderer*> BackgroundSwitcher::Pictures() const {
    std::vector<engine::SpriteRenderer*> out;
    for (const auto& sr : _sprites)
        if (sr) out.push_back(sr.Get());
    return out;
}

void BackgroundSwitcher::InitBackgrounds() {
    // The old strip goes before the early returns below, so a floor without a prefab ends up with
    // an empty strip.
    if (Background* old = _backgrounds.Get()) scene().Destroy(old->gameObject());
    _backgrounds.Reset();
    _sprites.clear();
    const FloorSO* floor = CurrentFloor();
    if (!floor || !floor->BackgroundPrefab) return;
    engine::DiContainer& container = _diContainer ? *_diContainer : scene().container();
    auto* background =
        container.InstantiateComponent<Background>(*floor->BackgroundPrefab, transform().position(), 0, &transform());
    if (!background) {
        engine().Message("the background of floor \"" + floor->Id + "\" carries no picture strip");
        return;
    }
    _backgrounds = background;
    for (engine::SpriteRenderer* sr : background->Sprites)
        if (sr) _sprites.emplace_back(sr);
    PositionBackgrounds();
}

void BackgroundSwitcher::PositionBackgrounds() {
    if (_sprites.empty()) return;
    // Starting half a width to the left centres the first picture on x = 0. Widths of 10 and 8
    // give centres at 0 and 9.
    float x = -_sprites.front()->bounds().w / 2;
    for (const auto& ref : _sprites) {
        engine::SpriteRenderer& sr = *ref;
        engine::Rect b = sr.bounds();
        engine::Vec3 p = sr.transform().position();
        sr.transform().SetPosition({x + b.w / 2, p.y + (_BottomY - b.y), 0});
        x += b.w;
    }
}

void BackgroundSwitcher::SlideBackground(bool nextFloor) {
    if (_isSliding) return;
    // The floor changes first, so the slide below moves the new floor's pictures.
    if (nextFloor) NexFloor();
    if (_sprites.size() < 2) return;
    AnimateMove(_sprites[1]->transform().position().x);
}

void BackgroundSwitcher::NexFloor() {
    int last = _levelSO ? static_cast<int>(_levelSO->Floors.size()) - 1 : 0;
    // On the last floor the index stays, and the same floor is rebuilt and announced again.
    if (_floorIndex < last) ++_floorIndex;
    // The climb is kept the moment a floor is reached, so the lobby can offer it even if the game is closed.
    FloorProgress::Reach(_floorIndex + 1);
    InitBackgrounds();
    ShowMessage();
}

void BackgroundSwitcher::AnimateMove(float targetOffset) {
    _isSliding = true;
    engine::Sequence sequence = engine().tweens().CreateSequence();
    for (const auto& ref : _sprites) {
        engine::Transform& t = ref->transform();
        // Every move starts at time 0, so the row travels as one.
        sequence.Insert(0, engine::DOMoveX(t, t.position().x - targetOffset, _SwitchDuration));
    }
    sequence.SetLink(gameObject()).OnComplete([this] { OnCompleteMove(); });
}

void BackgroundSwitcher::OnCompleteMove() {
    if (_sprites.size() >= 2 && _sprites.front() && _sprites.back()) {
        engine::SpriteRenderer& first = *_sprites.front();
        engine::SpriteRenderer& last = *_sprites.back();
        engine::Vec3 p = first.transform().position();
        // With widths of 10 and 8 the slide leaves the centres at -9 and 0, and the first picture
        // goes to 0 + 4 + 5 = 9.
        float x = last.transform().position().x + last.bounds().w / 2 + first.bounds().w / 2;
        first.transform().SetPosition({x, p.y, p.z});
        _sprites.push_back(_sprites.front());
        _sprites.erase(_sprites.begin());
    }
    _isSliding = false;
}

void BackgroundSwitcher::ShowMessage() {
    const FloorSO* floor = CurrentFloor();
    if (!floor || !_levelManager || !_levelManager->WaveManager()) return;
    _levelManager->WaveManager()->ShowFloorMessage(_floorIndex, floor->FloorName);
}

}  // namespace game
