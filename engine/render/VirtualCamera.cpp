#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
unsigned long long g_activationCounter = 0;
std::vector<VirtualCamera*> g_enabled;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return g_enabled; }

void VirtualCamera::OnEnable() {
    _activation = ++g_activationCounter;
    g_enabled.push_back(this);
}

// Destruction disables first, so a destroyed camera always leaves the list.
void VirtualCamera::OnDisable() { g_enabled.erase(std::remove(g_enabled.begin(), g_enabled.end(), this), g_enabled.end()); }

Vec3 VirtualCamera::FramedPosition() const { return lookAt ? lookAt->position() : transform().position(); }

}  // namespace engine
