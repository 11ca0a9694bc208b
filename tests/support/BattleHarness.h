#pragma once
// The real battle scene, built headless from the game's own content through the scene loader, with an
// empty "Lobby" to leave to.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "game/app/GameContent.h"
#include "game/scene/BattleScene.h"

namespace testing_support {

class BattleHarness {
  public:
    BattleHarness() {
        // Loaded once: the content is read-only and the same for every test.
        static const auto content = std::make_shared<game::GameContent>(COGWORK_TEST_CONTENT_DIR);
        _content = content;
        _engine.SetMessageSink([this](const std::string& m) { _messages.push_back(m); });
        _engine.sceneLoader().Register(game::BattleScene::kName, [c = _content.get()](engine::Scene& scene) {
            game::BattleScene::Build(scene, *c);
        });
        _engine.sceneLoader().Register("Lobby", [](engine::Scene&) {});
    }

    engine::Scene& Load() {
        _engine.LoadSceneNow(game::BattleScene::kName);
        return *_engine.activeScene();
    }

    engine::Engine& engine() { return _engine; }
    const game::GameContent& content() const { return *_content; }
    const std::vector<std::string>& messages() const { return _messages; }

    template <class T>
    T& Find() {
        T* found = _engine.FindObjectOfType<T>(true);
        if (!found) throw std::logic_error("the battle scene has no such component");
        return *found;
    }

  private:
    std::shared_ptr<const game::GameContent> _content;
    std::vector<std::string> _messages;
    engine::Engine _engine;
};

}  // namespace testing_support
