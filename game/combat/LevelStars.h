#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Stars over a unit for the level of the gear that released it: level n shows n − 1 small stars, level 8
// and above one big star.
class LevelStars : public engine::Component {
public:
    static constexpr int kBigStarLevel = 8;

    std::vector<engine::GameObject*> _Stars;
    engine::GameObject* _BigStar = nullptr;

    void Init(int stars) { ShowStars(stars); }
    void ShowStars(int count);
};

}  // namespace game
