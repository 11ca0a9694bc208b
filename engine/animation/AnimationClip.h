#pragma once
// A clip: keyframed transform values and sprite swaps for objects under the animator, and events that call
// components at set times. Tracks name their object by a path of child names from the animator's object
// ("" is the animator's own object, "Arm/Hand" a grandchild).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

enum class AnimatedProperty { LocalPositionX, LocalPositionY, LocalRotationZ, LocalScaleX, LocalScaleY };

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Linear between keys, held flat before the first and after the last.
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionY;
    std::vector<Keyframe> keys;
    float Evaluate(float time) const;
};

struct SpriteKey {
    float time = 0;
    SpritePtr sprite;
};

// Shows the sprite of the last key at or before the time on the object's first SpriteRenderer.
struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;
    SpritePtr Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<AnimationEvent> events;  // in any order

    // The object a track path names under root, or nullptr.
    static GameObject* Resolve(GameObject& root, const std::string& path);
    // The clip's time for a state time: wrapped when looping, held at the end otherwise.
    float ClipTime(float stateTime) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
