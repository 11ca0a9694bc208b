#include "game/gears/FieldDriveKey.h"

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"

namespace game {

namespace {

// Under an even scale along the whole chain, a turn below keeps every distance from the main gear's centre.
bool EvenlyScaled(const engine::Transform& t) {
    for (const engine::Transform* at = &t; at; at = at->parent()) {
        engine::Vec3 s = at->localScale();
        if (std::fabs(s.x) != std::fabs(s.y)) return false;
    }
    return true;
}

}  // namespace

void FieldDriveKey::Differ(std::uint64_t value) {
    if (!_differs) {
        _differs = true;
        _values.resize(_at);
    }
    _values.push_back(value);
}

void FieldDriveKey::Note(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Note(static_cast<std::uint64_t>(bits));
}

void FieldDriveKey::Clear() {
    _values.clear();
    _at = 0;
    _differs = true;
}

bool FieldDriveKey::Refresh(const GearsFieldManager& field) {
    _at = 0;
    _differs = _values.empty();  // the first reading, or the first after Clear
    Note(&field);
    ReadPlaces(field);
    Note(field._MainGear);
    if (field._MainGear) ReadTeeth(*field._MainGear);
    if (!_differs && _at != _values.size()) {
        _differs = true;
        _values.resize(_at);
    }
    return _differs;
}

void FieldDriveKey::ReadPlaces(const GearsFieldManager& field) {
    Note(static_cast<std::uint64_t>(field.GearPlaces.size()));
    for (const GearPlace* place : field.GearPlaces) {
        Note(place);
        Gear* gear = place ? place->PlacedGear() : nullptr;
        auto* slave = gear ? engine::detail::As<SlaveGear>(gear) : nullptr;
        Note(slave);
        if (!slave) continue;
        // A new gear at a freed address still reads differently: its transform is stamped anew.
        Note(slave->transform().NewestChangeInChain());
        auto* circle = slave->gameObject().GetComponent<engine::CircleCollider2D>();
        Note(circle ? circle->radius : 0.0f);
        Note(static_cast<std::uint64_t>(slave->IsDragging()) | static_cast<std::uint64_t>(slave->Placed()) << 1);
        Note(static_cast<std::uint64_t>(slave->NearSlavesGears().size()));
        for (const SlaveGear* next : slave->NearSlavesGears()) {
            Note(next);
            Note(static_cast<std::uint64_t>(next->IsDragging()));
        }
    }
}

void FieldDriveKey::ReadRotor(const engine::Transform& rotor, bool turnKeepsReach) {
    Note(&rotor);
    Note(static_cast<std::uint64_t>(turnKeepsReach));
    if (!turnKeepsReach) {
        Note(rotor.OwnChange());
        return;
    }
    engine::Vec3 p = rotor.localPosition(), s = rotor.localScale();
    for (float v : {p.z, s.x, s.y, s.z}) Note(v);
}

void FieldDriveKey::ReadTeeth(const MainGear& mainGear) {
    const engine::Transform& centre = mainGear.transform();
    Note(centre.NewestChangeInChain());
    std::uint64_t parenting = engine::GameObject::ParentingVersion();
    if (_teethOf != &mainGear || _teethAtParenting != parenting) {
        _teeth.clear();
        for (auto* tooth : mainGear.gameObject().GetComponentsInChildren<engine::CircleCollider2D>(true))
            _teeth.emplace_back(tooth);
        _teethOf = &mainGear;
        _teethAtParenting = parenting;
    }
    const engine::Transform* rotor = mainGear._Rotor;
    // Turning about the centre under an even scale moves no tooth nearer or farther.
    bool turnKeepsReach = rotor && rotor->parent() == &centre && rotor->localPosition().x == 0 &&
                          rotor->localPosition().y == 0 && EvenlyScaled(centre);
    if (rotor) ReadRotor(*rotor, turnKeepsReach);
    Note(static_cast<std::uint64_t>(_teeth.size()));
    for (const auto& ref : _teeth) {
        const engine::CircleCollider2D* tooth = ref.Get();
        Note(tooth);
        if (!tooth) continue;
        Note(tooth->radius);
        // Each transform between the tooth and the centre, by its own stamp; the rotor was read above.
        for (const engine::Transform* t = &tooth->transform(); t && t != &centre; t = t->parent()) {
            Note(t);
            if (t != rotor) Note(t->OwnChange());
        }
        Note(static_cast<std::uint64_t>(0));  // the end of this tooth's chain
    }
}

}  // namespace game
