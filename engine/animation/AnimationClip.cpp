/*
 * Works out what a clip shows at a given moment and which object a track drives, keeping no
 * playback state of its own. A state's running time is first folded into clip time, then curves
 * and sprite tracks are evaluated at it. Both evaluations walk their keys from the front, so keys
 * must be in ascending time order.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            // Here time is already past a, so keys at 1 s and 3 s with values 10 and 20 give 15 at
            // 2 s.
            return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

SpritePtr SpriteTrack::Evaluate(float time) const {
    SpritePtr shown;
    for (const SpriteKey& key : keys) {
        // Before the first key nothing is shown yet, so its sprite is taken early: with keys at
        // 0.2 and 0.5, time 0.1 gives the first.
        if (key.time > time && shown) break;
        shown = key.sprite;
    }
    return shown;
}

GameObject* AnimationClip::Resolve(GameObject& root, const std::string& path) {
    GameObject* current = &root;
    std::size_t start = 0;
    while (current && start < path.size()) {
        std::size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        GameObject* next = nullptr;
        for (auto* child : current->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        current = next;
        start = end == std::string::npos ? path.size() : end + 1;
    }
    return current;
}

float AnimationClip::ClipTime(float stateTime) const {
    if (length <= 0) return 0;
    if (loop) return std::fmod(stateTime, length);
    return std::min(stateTime, length);
}

}  // namespace engine
