#pragma once
// Runs every tween of the application. (Placeholder until the tween layer lands.)
namespace engine {

class Random;

class TweenManager {
public:
    explicit TweenManager(Random& random) : _random(random) {}
    // Advances scaled tweens by dt and unscaled ones by unscaledDt.
    void Update(float dt, float unscaledDt);

private:
    Random& _random;
};

}  // namespace engine
