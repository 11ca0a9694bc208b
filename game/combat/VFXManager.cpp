/*
 * Finds an effect by name, instantiates its template through the injected container and hands the
 * removal delay to a component on the new object.
 */
#include "game/combat/VFXManager.h"

#include "engine/core/DiContainer.h"
#include "engine/core/Scene.h"
#include "game/app/DestrAfterTime.h"

namespace game {

void VFXManager::Inject(engine::DiContainer& container) { _diContainer = container.TryResolve<engine::DiContainer>(); }

void VFXManager::MakeVFX(const std::string& name, float destrDelay, engine::Vec3 pos) {
    for (const Vfx& vfx : _VFXs) {
        if (vfx.Name != name) continue;
        // The search ends at the first match even without a template; later duplicates are not
        // tried.
        if (!vfx.Prefab || !_diContainer) return;
        engine::GameObject& effect = _diContainer->Instantiate(*vfx.Prefab, pos);
        effect.AddComponent<DestrAfterTime>()._DestrTime = destrDelay;
        return;
    }
}

}  // namespace game
