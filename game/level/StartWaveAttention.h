#pragma once
// Makes the start button pulse exactly while a wave could start: a spawn gear is on the field, no wave
// runs, and no notice covers the field.
#include "engine/core/Component.h"

namespace game {

class ButtonAttention;
class GameManager;

class StartWaveAttention : public engine::Component {
public:
    ButtonAttention* _Attention = nullptr;
    GameManager* _GameManager = nullptr;

    bool ShouldPulse() const;

protected:
    void Update() override;
};

}  // namespace game
