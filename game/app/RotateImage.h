#pragma once
// The loading mark's spin: a full turn of its rectangle every ten seconds, for ever.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class RotateImage : public engine::Component {
public:
    static constexpr float kTurnSeconds = 10.0f;

protected:
    void Start() override;

private:
    engine::Tween _spin;
};

}  // namespace game
