#include "game/scene/EntryPoint.h"

#include "game/scene/IEntryPointable.h"

namespace game {

void EntryPoint::Awake() {
    for (engine::GameObject* obj : _EntryPoints) {
        if (!obj) continue;
        for (auto& c : obj->components()) {
            if (auto* entry = dynamic_cast<IEntryPointable*>(c.get())) {
                entry->Init();
                break;  // only the first initialisable component of an object
            }
        }
    }
}

}  // namespace game
