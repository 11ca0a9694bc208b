#pragma once
#include "engine/core/Component.h"

namespace game {

struct LevelSO;

// Turns the level's wave definitions into enemies and counts the waves.
class WaveManager : public engine::Component {
public:
    // Waves completed so far: also the index of the wave being fought or prepared.
    int CurrentWave() const { return _currentWave; }
    void Init(const LevelSO* level) { _level = level; }

protected:
    const LevelSO* _level = nullptr;
    int _currentWave = 0;
};

}  // namespace game
