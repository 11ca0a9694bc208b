/*
 * Schedules both the object and this component for destruction, with one delay.
 */
#include "game/app/DestrAfterTime.h"

#include "engine/core/Scene.h"

namespace game {

void DestrAfterTime::Start() {
    scene().Destroy(gameObject(), _DestrTime);
    scene().Destroy(*this, _DestrTime);
}

}  // namespace game
