#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider2D;
}

namespace game {

// One tooth of the main gear: reports every collider that enters the tooth's trigger, and nothing more.
class TeethTigger : public engine::Component {
public:
    engine::Event<engine::Collider2D&> TriggerEnterEvent;

    void OnTriggerEnter2D(engine::Collider2D& other) override { TriggerEnterEvent.Invoke(other); }
};

}  // namespace game
