#pragma once
// Builds a throwaway scene inside a headless engine for a test.
#include <functional>
#include <string>

#include "engine/loop/Engine.h"

namespace testing_support {

inline engine::Scene& LoadScene(engine::Engine& e, std::function<void(engine::Scene&)> build,
                                const std::string& name = "Test") {
    e.sceneLoader().Register(name, std::move(build));
    e.LoadSceneNow(name);
    return *e.activeScene();
}

}  // namespace testing_support
