#pragma once
#include "engine/core/Component.h"
#include "game/scene/IEntryPointable.h"

namespace game {

// Keeps the player's hearts.
class PlayerManager : public engine::Component, public IEntryPointable {
public:
    static constexpr int kStartLifeCount = 10;

    void Init() override {}
    int LifeCount() const { return _lifeCount; }
    // Hearts taken by an enemy that reached the player's side; never below 0, and none once all are gone.
    void AddDamage(int hearts) {
        if (_lifeCount <= 0) return;
        _lifeCount -= hearts;
        if (_lifeCount < 0) _lifeCount = 0;
    }

protected:
    int _lifeCount = kStartLifeCount;
};

}  // namespace game
