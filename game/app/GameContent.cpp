#include "game/app/GameContent.h"

#include "engine/content/JsonReader.h"
#include "game/scene/GameTemplates.h"

namespace game {

GameContent::GameContent(const std::filesystem::path& contentDir) : _dir(contentDir) {
    auto file = [&](const char* name) { return engine::JsonReader::LoadFile(_dir / name, (_dir / name).string()); };
    _settings = file("settings.json");
    _sprites.Load(_dir);
    _sounds = engine::SoundLibrary::LoadFolder(_dir / "sounds");
    _battleLayout = file("scenes/battle.json");
    _texts = file("texts.json");
    RegisterGameTemplates(*this);  // definitions name templates, so these come first
    _defs = std::make_unique<ContentDatabase>(_sprites, _templates);
    _defs->Load(_dir);
}

engine::SpritePtr GameContent::SpriteOr(const std::string& name, engine::Vec2 fallbackSize) const {
    if (auto s = _sprites.Find(name)) return s;
    engine::Sprite plain;
    plain.name = name;
    plain.size = fallbackSize;
    return std::make_shared<const engine::Sprite>(plain);
}

}  // namespace game
