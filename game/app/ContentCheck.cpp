#include "game/app/ContentCheck.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/content/ContentProblems.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderBackend.h"
#include "game/app/GameContent.h"
#include "game/app/PreviewScene.h"
#include "game/app/StartupScene.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/lobby/LobbyScene.h"
#include "game/scene/ContentDatabase.h"
#include "game/scene/BattleScene.h"

namespace game {

namespace {

using engine::ContentProblems;

void CheckPictures(const GameContent& content, ContentProblems& problems) {
    for (const auto& [name, sprite] : content.sprites().All()) {
        // Decodes into plain memory, so no window or renderer is needed. The surface belongs to
        // this loop and is freed below.
        SDL_Surface* picture = IMG_Load(sprite->file.c_str());
        if (!picture) {
            problems.Add(sprite->file + ": the picture of sprite \"" + name + "\" cannot be read (" + IMG_GetError() +
                         ")");
            continue;
        }
        if (picture->w <= 0 || picture->h <= 0)
            problems.Add(sprite->file + ": the picture of sprite \"" + name + "\" is empty");
        SDL_FreeSurface(picture);
    }
}

void CheckKey(const GameContent& content, ContentProblems& problems) {
    try {
        // The key itself is dropped; only an exception matters here, and it becomes a problem
        // filed under settings.json.
        EncryptedPrefs::ResolveKey(content.settings(), nullptr);
    } catch (const std::exception& e) {
        problems.Add((content.dir() / "settings.json").string() + ": " + e.what());
    }
}

// The Floors screen shows each floor's card with a picture named in the lobby's layout; a floor added to
// the definitions without one would get a blank card, which nothing else notices.
void CheckFloorCards(const GameContent& content, ContentProblems& problems) {
    const std::string layout = (content.dir() / "scenes" / "lobby.json").string();
    const nlohmann::json* pictures = nullptr;
    const nlohmann::json& lobby = content.lobbyLayout();
    if (lobby.contains("floors") && lobby["floors"].is_object() && lobby["floors"].contains("pictures"))
        pictures = &lobby["floors"]["pictures"];
    for (const FloorSO* floor : content.defs().Floors()) {
        if (!pictures || !pictures->is_object() || !pictures->contains(floor->Id) ||
            !(*pictures)[floor->Id].is_string()) {
            problems.Add(layout + ": floors.pictures: no card picture for floor \"" + floor->Id + "\"");
            continue;
        }
        const std::string name = (*pictures)[floor->Id].get<std::string>();
        if (!content.sprites().Find(name))
            problems.Add(layout + ": floors.pictures." + floor->Id + ": unknown sprite \"" + name + "\"");
    }
}

// A scene's layout and templates are read as the scene is built, so build every scene the game can open,
// headless, each on a fresh save: the lobby is a returning player's first screen, the start-up every
// player's, the preview the pictures' tool.
void CheckScenes(GameContent& content, ContentProblems& problems) {
    engine::Engine engine(engine::EngineOptions{}, std::make_unique<engine::HeadlessBackend>());
    engine.SetMessageSink([](const std::string&) {});
    GameContent* shared = &content;
    engine.sceneLoader().Register(BattleScene::kName,
                                  [shared](engine::Scene& scene) { BattleScene::Build(scene, *shared); });
    engine.sceneLoader().Register(LobbyScene::kName,
                                  [shared](engine::Scene& scene) { LobbyScene::Build(scene, *shared); });
    engine.sceneLoader().Register(
        StartupScene::kName, [shared](engine::Scene& scene) { StartupScene::Build(scene, *shared, nullptr, nullptr); });
    engine.sceneLoader().Register(PreviewScene::kName, [shared](engine::Scene& scene) {
        PreviewScene::Build(scene, *shared, std::filesystem::path());
    });
    for (const char* name : {BattleScene::kName, LobbyScene::kName, StartupScene::kName, PreviewScene::kName}) {
        // Whatever a broken content makes a scene throw is one more problem on the list, never the end.
        try {
            ContentProblems::Attempt([&] { engine.LoadSceneNow(name); });
        } catch (const std::exception& e) {
            problems.Add(std::string("building the scene \"") + name + "\": " + e.what());
        }
    }
}

}  // namespace

std::vector<std::string> ContentCheck::Problems(const std::filesystem::path& contentDir) {
    ContentProblems problems;
    ContentProblems::Scope scope(problems);
    std::unique_ptr<GameContent> content;
    try {
        ContentProblems::Attempt([&] { content = std::make_unique<GameContent>(contentDir); });
    } catch (const std::exception& e) {
        problems.Add(contentDir.string() + ": " + e.what());
        content.reset();
    }
    if (content) {
        CheckKey(*content, problems);
        CheckPictures(*content, problems);
        CheckFloorCards(*content, problems);
        // Built only from whole content: half-loaded definitions would report their own gaps again.
        CheckScenes(*content, problems);
    }
    return problems.Messages();
}

int ContentCheck::Run(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems = Problems(contentDir);
    for (const std::string& problem : problems) err << "cogwork: " << problem << '\n';
    // The summary is printed either way: three problems give three error lines, "3 problem(s)"
    // here and status 2.
    out << "content " << contentDir.string() << ": "
        << (problems.empty() ? "no problems" : std::to_string(problems.size()) + " problem(s)") << '\n';
    return problems.empty() ? 0 : 2;
}

}  // namespace game
