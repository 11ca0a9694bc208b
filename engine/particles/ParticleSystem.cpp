/*
 * Spawns particles as child objects and animates them by writing to their transforms and sprite
 * renderers. Play calls Emit for each particle of the burst, which draws its direction, speed,
 * spin and lifetime and stores them in a Particle. Update then ages each entry, lets Advance move
 * and restyle it, and finally destroys and drops the expired ones.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/RunningEngine.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    for (int i = 0; i < settings.burstCount; ++i) Emit();
}

void ParticleSystem::Emit() {
    Random& random = engine().random();
    GameObject& obj = scene().CreateObject("Particle", &gameObject());
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = settings.sprite;
    sr.sortingLayer = settings.sortingLayer;
    sr.sortingOrder = settings.sortingOrder;
    sr.color = settings.startColor;
    sr.sizeOverride = {settings.startSize, settings.startSize};

    // The draw of -0.5 to 0.5 centres the arc on the direction: 90 with a spread of 60 gives 60 to
    // 120 degrees.
    float angle = settings.direction + random.Range(-0.5f, 0.5f) * settings.spread;
    float radians = angle * std::numbers::pi_v<float> / 180.0f;
    float speed = random.Range(settings.speedMin, settings.speedMax);
    Particle p;
    p.object = &obj;
    p.renderer = &sr;
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;
    p.spin = random.Range(settings.spinMin, settings.spinMax);
    // The floor keeps the division by lifetime in Advance away from zero.
    p.lifetime = std::max(0.01f, random.Range(settings.lifetimeMin, settings.lifetimeMax));
    _particles.push_back(p);
}

void ParticleSystem::Advance(Particle& p, float dt) const {
    // The renderer is a raw pointer, so it may be touched only after the object reference has
    // proved alive.
    GameObject* obj = p.object.Get();
    if (!obj) return;
    p.velocity = p.velocity + settings.gravity * dt;
    // Clamped at zero so a long frame stops the particle instead of reversing it: drag 3 over 0.5
    // s would otherwise give a factor of -0.5.
    p.velocity = p.velocity * std::max(0.0f, 1.0f - settings.drag * dt);
    Transform& t = obj->transform();
    Vec3 local = t.localPosition();
    t.SetLocalPosition({local.x + p.velocity.x * dt, local.y + p.velocity.y * dt, local.z});
    t.SetLocalRotationZ(t.localRotationZ() + p.spin * dt);
    // Age 0.2 of a 0.8 lifetime gives 0.25, so a size going from 0.18 to 0.05 stands at 0.1475.
    float k = Clamp01(p.age / p.lifetime);
    float size = Lerp(settings.startSize, settings.endSize, k);
    p.renderer->sizeOverride = {size, size};
    p.renderer->color = LerpColor(settings.startColor, settings.endColor, k);
}

void ParticleSystem::Update() {
    float dt = time().deltaTime;
    for (Particle& p : _particles) {
        p.age += dt;
        Advance(p, dt);
    }
    // Also matches particles whose object was destroyed elsewhere; they leave the list without a
    // Destroy call.
    auto spent = [](const Particle& p) { return !p.object || p.age >= p.lifetime; };
    for (Particle& p : _particles)
        if (GameObject* obj = p.object.Get(); obj && p.age >= p.lifetime) scene().Destroy(*obj);
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), spent), _particles.end());
}

}  // namespace engine
