#pragma once
// Gathers what the scenes show into one back-to-front draw list for the backend.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Scene;
class Camera;
class GameObject;

class Renderer {
public:
    static DrawList Build(Camera* camera, const std::vector<Scene*>& scenes);
};

}  // namespace engine
