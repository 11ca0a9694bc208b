#pragma once
// Runs every tween of the application. (Placeholder until the tween layer lands.)
namespace engine {

class TweenManager {
public:
    // Advances scaled tweens by dt and unscaled ones by unscaledDt.
    void Update(float dt, float unscaledDt);
};

}  // namespace engine
