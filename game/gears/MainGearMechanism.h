#pragma once
// The working parts of a main gear, without its art: the component, the rotor and one trigger per tooth,
// evenly spread around the rotor so each tooth passing a driven gear enters its collider exactly once.
namespace engine {
class GameObject;
}

namespace game {

class MainGear;

struct MainGearLayout {
    float rpm = 60;
    int teeth = 8;
    float toothRadius = 0.66f;  // from the centre to each tooth trigger
    float toothSize = 0.08f;    // radius of each tooth trigger
};

MainGear& BuildMainGearMechanism(engine::GameObject& root, const MainGearLayout& layout);

}  // namespace game
