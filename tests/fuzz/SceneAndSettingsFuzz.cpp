// The scene layout and settings readers: the first byte picks scenes/battle.json or settings.json, the
// rest replaces it, and the whole content loads and, when it loads, the battle scene is built from it.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/content/ContentError.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"
#include "game/app/GameContent.h"
#include "game/scene/BattleScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* kFiles[] = {"scenes/battle.json", "settings.json"};
    if (size == 0) return 0;
    const auto& dir = fuzz_support::ContentCopy();
    const char* file = kFiles[data[0] % 2];
    fuzz_support::ReplacedFile replaced(dir / file, fuzz_support::Text(data + 1, size - 1));
    try {
        game::GameContent content(dir);
        engine::Engine engine(engine::EngineOptions{}, std::make_unique<engine::HeadlessBackend>());
        engine.SetMessageSink([](const std::string&) {});
        engine.sceneLoader().Register(game::BattleScene::kName,
                                      [&content](engine::Scene& scene) { game::BattleScene::Build(scene, content); });
        engine.LoadSceneNow(game::BattleScene::kName);
        engine.RunFrames(2);
    } catch (const engine::ContentError& e) {
        if (e.file().empty()) std::abort();
    }
    return 0;
}
