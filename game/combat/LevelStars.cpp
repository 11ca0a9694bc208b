/*
 * Switches star objects on or off: count 3 lights slots 0 and 1, 8 only the big star.
 */
#include "game/combat/LevelStars.h"

#include "engine/core/GameObject.h"

namespace game {

void LevelStars::ShowStars(int count) {
    bool big = count >= kBigStarLevel;
    for (std::size_t i = 0; i < _Stars.size(); ++i)
        if (_Stars[i]) _Stars[i]->SetActive(!big && static_cast<int>(i) + 1 < count);
    if (_BigStar) _BigStar->SetActive(big);
}

}  // namespace game
