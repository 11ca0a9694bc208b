#include "engine/audio/AudioSystem.h"

namespace engine {
void AudioSystem::Update(float) {}
}  // namespace engine
