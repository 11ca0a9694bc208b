/*
 * Gives each physics test the same short route from an empty scene to something it can check.
 * Objects come from MakeObject, colliders are added to them and returned by reference for further
 * changes, and a Recorder on the same object collects what the engine reports.
 */
#pragma once
// Small helpers shared by the physics tests: a component that records its trigger entries and pointer
// events, and builders for collider objects.
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

class Recorder : public engine::Component {
public:
    struct Entry {
        // Not owned, and good for comparing identity; it must not be followed once that collider
        // is destroyed.
        const engine::Collider2D* other;
        long long frame;
    };
    std::vector<Entry> entries;
    int pointerDowns = 0;
    int pointerUps = 0;
    std::function<void(engine::Collider2D&)> onEnter;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        // Stored before the callback runs, so an entry counts even when the callback disables or
        // destroys something.
        entries.push_back({&other, time().frameCount});
        if (onEnter) onEnter(other);
    }
    void OnPointerDown() override { ++pointerDowns; }
    void OnPointerUp() override { ++pointerUps; }
};

inline engine::GameObject& MakeObject(engine::Scene& s, const std::string& name, engine::Vec2 at,
                                      engine::GameObject* parent = nullptr) {
    engine::GameObject& obj = s.CreateObject(name, parent);
    // The position is local under a parent and in world space without one.
    if (parent)
        obj.transform().SetLocalPosition({at.x, at.y, 0});
    else
        obj.transform().SetPosition({at.x, at.y, 0});
    return obj;
}

inline engine::CircleCollider2D& AddCircle(engine::GameObject& obj, float radius, bool trigger = false) {
    auto& c = obj.AddComponent<engine::CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

inline engine::BoxCollider2D& AddBox(engine::GameObject& obj, engine::Vec2 size, bool trigger = false) {
    auto& c = obj.AddComponent<engine::BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// Keeps the order given, and an object found through two colliders is named twice.
inline std::vector<std::string> Names(const std::vector<engine::Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->gameObject().name());
    return names;
}

}  // namespace physics_test
