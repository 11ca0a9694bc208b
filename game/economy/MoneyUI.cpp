/*
 * Flies an icon in two legs: out to a random point near the start, a short random pause, then on
 * to the counter. Init starts the whole flight and the sequence's completion reports the landing
 * and destroys the object, so one instance serves one flight.
 */
#include "game/economy/MoneyUI.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

// Uniform over the unit disc: the square root keeps the centre from getting more than its share.
engine::Vec2 InsideUnitCircle(engine::Random& random) {
    // A draw of 0.25 gives a radius of 0.5, and the inner half of the radius does hold a quarter
    // of the disc's area.
    float radius = std::sqrt(random.Range(0.0f, 1.0f));
    float angle = random.Range(0.0f, 6.2831853f);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void MoneyUI::Init(engine::Vec3 startPos, engine::Vec3 endPos, std::function<void()> callback) {
    _callback = std::move(callback);
    engine::Camera* camera = engine().mainCamera();
    // The icon moves in screen coordinates, so the world start is projected first; without a main
    // camera its x and y are used as they are.
    engine::Vec2 start = camera ? camera->WorldToScreen(startPos) : engine::Vec2{startPos.x, startPos.y};
    float z = transform().position().z;
    transform().SetPosition({start.x, start.y, z});
    engine::Random& random = engine().random();
    engine::Vec2 scatter = start + InsideUnitCircle(random) * kScatter;
    float pause = random.Range(kMinPause, kMaxPause);
    engine().tweens()
        .CreateSequence()
        .Append(engine::DOMove(transform(), {scatter.x, scatter.y, z}, kLegDuration))
        .AppendInterval(pause)
        .Append(engine::DOMove(transform(), {endPos.x, endPos.y, z}, kLegDuration))
        .SetLink(gameObject())
        .OnComplete([this] {
            // The callback is a member of this component, so it runs before the object is given up
            // for destruction.
            if (_callback) _callback();
            scene().Destroy(gameObject());
        });
}

}  // namespace game
