/*
 * Creates the named root under its parent first, then lets the builder fill it; without a builder
 * the root stays bare.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject& ObjectTemplate::Build(Scene& scene, GameObject* parent) const {
    GameObject& root = scene.CreateObject(_name, parent);
    if (_builder) _builder(root);
    return root;
}

}  // namespace engine
