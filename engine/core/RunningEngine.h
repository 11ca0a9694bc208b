#pragma once
// What scenes and their components ask of the engine that runs them: the clock, the routines, the random
// draws, the screen, the pointer and keyboard, the tween runner, the audio system, the drawing backend, each
// scene's physics world, and the scenes themselves. Declared here, at the bottom, and provided by the frame
// loop, the layer above every subsystem: so a subsystem reaches the running engine without knowing the loop.
// The subsystems' types are only named here; a caller includes the header of the one it uses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace engine {

class AudioSystem;
class Camera;
class GameObject;
class Keyboard;
class PhysicsWorld;
class Pointer;
class RenderBackend;
class TweenManager;

class RunningEngine {
public:
    RunningEngine(const RunningEngine&) = delete;
    RunningEngine& operator=(const RunningEngine&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    RoutineScheduler& routines() { return _routines; }

    virtual Random& random() = 0;
    // The logical screen, in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual Pointer& pointer() = 0;
    virtual Keyboard& keyboard() = 0;
    virtual TweenManager& tweens() = 0;
    virtual AudioSystem& audio() = 0;
    virtual RenderBackend& backend() = 0;
    // A scene's physics world, made on first use and dropped with the scene; FindPhysics never makes one.
    virtual PhysicsWorld& PhysicsOf(Scene& scene) = 0;
    virtual PhysicsWorld* FindPhysics(const Scene& scene) const = 0;
    virtual Camera* mainCamera() const = 0;

    // Scenes. The active scene is replaced by loads; the persistent scene holds objects kept across loads.
    virtual Scene* activeScene() const = 0;
    virtual Scene& persistentScene() const = 0;
    // Loads at the end of the current frame; false, with a message, when the name is not registered.
    virtual bool LoadScene(const std::string& name) = 0;
    // Builds the scene in the background over the coming frames (see the frame loop for the details).
    virtual std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) = 0;
    virtual void DontDestroyOnLoad(GameObject& obj) = 0;
    // Where load errors and other platform messages go.
    virtual void Message(const std::string& text) const = 0;

    // Searches the active scene, then the persistent one.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (Scene* active = activeScene()) active->AppendObjectsOfType(out, includeInactive);
        persistentScene().AppendObjectsOfType(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (Scene* active = activeScene())
            if (T* t = active->FindObjectOfType<T>(includeInactive)) return t;
        return persistentScene().FindObjectOfType<T>(includeInactive);
    }

protected:
    RunningEngine() : _routines(_time) {}
    virtual ~RunningEngine() = default;

    // Called by a scene's destructor once its objects are gone, so the engine can drop what it keeps for
    // that scene (its physics world).
    virtual void SceneClosed(Scene& scene) = 0;

    Time _time;
    RoutineScheduler _routines;

private:
    friend class Scene;
};

}  // namespace engine
