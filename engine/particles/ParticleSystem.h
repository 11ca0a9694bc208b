#pragma once
// Emits a burst of particles, each a child object with a SpriteRenderer, and moves them every frame until
// their life runs out. The burst goes off when the system first wakes (playOnAwake) or on Play().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

class SpriteRenderer;

class ParticleSystem : public Component {
public:
    ParticleSettings settings;
    bool playOnAwake = true;

    // Adds one burst; random draws come from the engine's seeded generator.
    void Play();
    // Particles still alive.
    std::size_t ParticleCount() const { return _particles.size(); }
    bool IsAlive() const { return !_particles.empty(); }

    struct Particle {
        Ref<GameObject> object;
        SpriteRenderer* renderer = nullptr;
        Vec2 velocity;
        float spin = 0;
        float age = 0;
        float lifetime = 1;
    };
    const std::vector<Particle>& particles() const { return _particles; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit();
    void Advance(Particle& p, float dt) const;

    std::vector<Particle> _particles;
};

}  // namespace engine
