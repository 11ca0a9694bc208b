#pragma once
// Everything the drive of the field (which placed gears the main gear turns) is worked out from, read in
// one cheap pass: while it reads the same as last time, the last answer still holds. It covers what gears
// sit on which places, whether each is held or still sliding home, where it is and how large, whom it
// meshes with, where the main gear is and how far its teeth reach. The rotor's own turn is left out when
// it cannot change the reach (the rotor turns about the main gear's centre, under an even scale), since the
// rotor turns every frame.
//
// The reading is a sequence of values, each list preceded by its length, so two readings are equal only
// when every value they were read from is.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
class Transform;
}  // namespace engine

namespace game {

class GearsFieldManager;
class MainGear;

class FieldDriveKey {
public:
    // Reads the field again; true when anything the drive depends on differs from the last reading (and
    // on the first reading).
    bool Refresh(const GearsFieldManager& field);
    // Forgets the last reading, so the next Refresh reports a change.
    void Clear();

private:
    void Note(std::uint64_t value) {
        if (!_differs && _at < _values.size() && _values[_at] == value) {
            ++_at;
            return;
        }
        Differ(value);
    }
    void Note(const void* pointer) { Note(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
    void Note(float value);
    void Differ(std::uint64_t value);
    void ReadPlaces(const GearsFieldManager& field);
    void ReadTeeth(const MainGear& mainGear);
    void ReadRotor(const engine::Transform& rotor, bool turnKeepsReach);

    std::vector<std::uint64_t> _values;  // the last reading
    std::size_t _at = 0;                 // how far this reading has matched it
    bool _differs = true;
    // The main gear's tooth colliders, found again when parenting changes anywhere or the main gear does.
    std::vector<engine::Ref<engine::CircleCollider2D>> _teeth;
    const MainGear* _teethOf = nullptr;
    std::uint64_t _teethAtParenting = 0;
};

}  // namespace game
