#include "engine/tween/TweenManager.h"

namespace engine {
void TweenManager::Update(float, float) {}
void TweenManager::Kill(const void*, bool) {}
}  // namespace engine
