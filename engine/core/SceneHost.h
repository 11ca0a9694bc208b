#pragma once
// What a scene needs from the loop that runs it: the clock, the routine scheduler, and a word when the scene
// closes, so the loop can drop what it keeps for that scene (its physics world). The frame loop
// (engine/loop/Engine) is the one host; core itself never reaches above this seam.
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Scene;

class SceneHost {
public:
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    RoutineScheduler& routines() { return _routines; }

protected:
    SceneHost() : _routines(_time) {}
    virtual ~SceneHost() = default;

    // Called by a scene's destructor once its objects are gone.
    virtual void SceneClosed(Scene& scene) = 0;

    Time _time;
    RoutineScheduler _routines;

private:
    friend class Scene;
};

}  // namespace engine
