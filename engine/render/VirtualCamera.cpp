#include "engine/render/VirtualCamera.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
unsigned long long g_activationCounter = 0;
}

void VirtualCamera::OnEnable() { _activation = ++g_activationCounter; }

Vec3 VirtualCamera::FramedPosition() const { return lookAt ? lookAt->position() : transform().position(); }

}  // namespace engine
