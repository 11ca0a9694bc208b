// The scene layout and settings readers: the first byte picks scenes/battle.json, settings.json or
// scenes/lobby.json, the rest replaces it, and the whole content loads and, when it loads, the battle
// scene (or, for the lobby's layout, the lobby) is built from it.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/content/ContentError.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"
#include "game/app/GameContent.h"
#include "game/lobby/LobbyScene.h"
#include "game/scene/BattleScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* kFiles[] = {"scenes/battle.json", "settings.json", "scenes/lobby.json"};
    if (size == 0) return 0;
    const auto& dir = fuzz_support::ContentCopy();
    const int pick = data[0] % 3;
    const char* file = kFiles[pick];
    const char* scene = pick == 2 ? game::LobbyScene::kName : game::BattleScene::kName;
    fuzz_support::ReplacedFile replaced(dir / file, fuzz_support::Text(data + 1, size - 1));
    try {
        game::GameContent content(dir);
        engine::Engine engine(engine::EngineOptions{}, std::make_unique<engine::HeadlessBackend>());
        engine.SetMessageSink([](const std::string&) {});
        engine.sceneLoader().Register(game::BattleScene::kName,
                                      [&content](engine::Scene& scene) { game::BattleScene::Build(scene, content); });
        engine.sceneLoader().Register(game::LobbyScene::kName,
                                      [&content](engine::Scene& scene) { game::LobbyScene::Build(scene, content); });
        engine.LoadSceneNow(scene);
        engine.RunFrames(2);
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
