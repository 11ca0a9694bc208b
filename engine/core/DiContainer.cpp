#include "engine/core/DiContainer.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

namespace engine {

void DiContainer::Inject(Component& component) { component.Inject(*this); }

void DiContainer::InjectGameObject(GameObject& root) {
    for (auto& c : root.components()) c->Inject(*this);
    for (auto* child : root.transform().children()) InjectGameObject(child->gameObject());
}

GameObject& DiContainer::Instantiate(const ObjectTemplate& tpl, Vec3 position, float rotationZ, Transform* parent) {
    Scene::ConstructionScope scope(_scene, /*inject=*/true);
    GameObject& obj = tpl.Build(_scene, parent ? &parent->gameObject() : nullptr);
    obj.transform().SetPosition(position);
    // Like the position, the rotation is given in the world, whatever the parent's own turn.
    obj.transform().SetLocalRotationZ(parent ? rotationZ - parent->rotationZ() : rotationZ);
    return obj;
}

}  // namespace engine
