/*
 * Loads the authored data in one pass: settings, sprites, sounds, layouts and texts first, then
 * the templates, then the definitions that build on them. Each step but the last runs in its own
 * Attempt, so when faults are being collected one bad file does not keep the next from loading.
 */
#include "game/app/GameContent.h"

#include "engine/content/ContentProblems.h"
#include "engine/content/JsonReader.h"
#include "game/scene/GameTemplates.h"
#include "game/scene/SpawnManager.h"

namespace game {

GameContent::GameContent(const std::filesystem::path& contentDir) : _dir(contentDir) {
    using engine::ContentProblems;
    auto file = [&](const char* name) { return engine::JsonReader::LoadFile(_dir / name, (_dir / name).string()); };
    ContentProblems::Attempt([&] { ReadSettings(file("settings.json")); });
    ContentProblems::Attempt([&] { _sprites.Load(_dir); });
    ContentProblems::Attempt([&] { _sounds = engine::SoundLibrary::LoadFolder(_dir / "sounds"); });
    ContentProblems::Attempt([&] { _battleLayout = file("scenes/battle.json"); });
    ContentProblems::Attempt([&] { _texts = file("texts.json"); });
    ContentProblems::Attempt([&] { _lobbyLayout = file("scenes/lobby.json"); });
    ContentProblems::Attempt([&] { RegisterGameTemplates(*this); });  // definitions name templates: first
    // Made even when an earlier step recorded a fault, because defs() dereferences the pointer
    // unchecked.
    _defs = std::make_unique<ContentDatabase>(_sprites, _templates);
    _defs->Load(_dir);
}

void GameContent::ReadSettings(nlohmann::json settings) {
    _settings = std::move(settings);
    // Reads from the member, as the parameter has just been moved from.
    engine::JsonReader root(_settings, (_dir / "settings.json").string());
    root.ExpectObject();
    // While faults are collected, a throw before this line leaves the limit at its initial 60.
    _maxUnitsPerSide = root.Int(kMaxUnitsSetting, SpawnManager::kDefaultMaxUnitsPerSide, {1, 500});
}

engine::SpritePtr GameContent::SpriteOr(const std::string& name, engine::Vec2 fallbackSize) const {
    if (auto s = _sprites.Find(name)) return s;
    engine::Sprite plain;
    plain.name = name;
    plain.size = fallbackSize;
    return std::make_shared<const engine::Sprite>(plain);
}

}  // namespace game
