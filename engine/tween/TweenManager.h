#pragma once
// Runs every tween of the application. (Placeholder until the tween layer lands.)
namespace engine {

class Random;

class TweenManager {
public:
    explicit TweenManager(Random& random) : _random(random) {}
    // Advances scaled tweens by dt and unscaled ones by unscaledDt.
    void Update(float dt, float unscaledDt);
    // Ends every tween on the target; with complete, they jump to their end values first.
    void Kill(const void* target, bool complete = false);

private:
    Random& _random;
};

}  // namespace engine
