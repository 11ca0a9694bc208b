#include "game/economy/DonutManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyUI.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"

namespace game {

void DonutManager::Inject(engine::DiContainer& container) {
    _gameManager = container.TryResolve<GameManager>();
    _levelManager = container.TryResolve<LevelManager>();
    _diContainer = &container;
}

void DonutManager::Init() {
    Load();
    // A battle begun on a higher floor meets its enemies with an empty field: the floor pays for a start.
    if (_levelManager) _softMoney = std::clamp(_softMoney + _levelManager->StartDonutsBonus(), 0, kMaxDonuts);
    _saveGame.Reset();
    if (_gameManager) _saveGame = _gameManager->SaveGameEvent.Subscribe([this] { Save(); });
    UpdateUI();
}

void DonutManager::Load() {
    // A stored balance is never trusted: one far below zero once left nothing affordable for the whole battle.
    _softMoney = std::clamp(EncryptedPrefs::GetEncryptedInt(kSoftMoneyKey, kStartingDonuts), 0, kMaxDonuts);
}

void DonutManager::Save() { EncryptedPrefs::SetEncryptedInt(kSoftMoneyKey, _softMoney); }

void DonutManager::UpdateUI() {
    if (_TextDonutMoney) _TextDonutMoney->text = std::to_string(_softMoney);
    OnUpdateSoftMoneyEvent.Invoke(_softMoney);
}

void DonutManager::AddDonuts(int amount, bool visualize, engine::Vec3 startPos) {
    if (!visualize) {
        _softMoney += amount;
        UpdateUI();
        return;
    }
    // Each icon brings one donut when it lands; the rest is credited at once, unseen. Small amounts still
    // fly a few icons, but only as many carry a donut as were earned: crediting less than nothing up front
    // would lower the balance for the whole flight and could refuse a purchase the player can pay for.
    int icons = std::max(std::min(amount, kMaxIcons), kMinIcons);
    int carried = std::clamp(amount, 0, icons);
    _softMoney += amount - carried;
    auto toLand = std::make_shared<int>(carried);
    for (int i = 0; i < icons; ++i) FlyIcon(startPos, toLand);
}

void DonutManager::FlyIcon(engine::Vec3 startPos, std::shared_ptr<int> toLand) {
    auto arrive = [this, toLand] {
        if (*toLand <= 0) return;
        --*toLand;
        _softMoney += 1;
        UpdateUI();
    };
    if (!_MoneyUiPrefab || !_diContainer || !_InGameCanvas) {
        arrive();  // no icon authored: the donut lands at once
        return;
    }
    MoneyUI* icon =
        _diContainer->InstantiateComponent<MoneyUI>(*_MoneyUiPrefab, startPos, 0, &_InGameCanvas->transform());
    if (!icon) {
        arrive();
        return;
    }
    icon->transform().SetLocalScale({1, 1, 1});
    engine::Vec3 end = _EndDonutPos ? _EndDonutPos->position() : startPos;
    icon->Init(startPos, end, arrive);
}

bool DonutManager::SpendSoftMoney(int amount) {
    if (_softMoney < amount) return false;
    _softMoney -= amount;
    UpdateUI();
    return true;
}

void DonutManager::OnDestroy() {
    _saveGame.Reset();
    OnUpdateSoftMoneyEvent.Clear();
}

}  // namespace game
