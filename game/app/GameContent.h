#pragma once
// Everything authored that the game reads, loaded and checked once at start.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/SoundLibrary.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "game/scene/ContentDatabase.h"

namespace game {

class GameContent {
public:
    // Throws engine::ContentError naming the file and field of the first fault; while engine::ContentProblems
    // collects, records every fault instead and loads what it can.
    explicit GameContent(const std::filesystem::path& contentDir);

    const std::filesystem::path& dir() const { return _dir; }
    // How messages name a content file: its real path under the folder the content came from.
    std::string FileName(const std::string& relative) const { return (_dir / relative).string(); }
    const nlohmann::json& settings() const { return _settings; }
    // The "max_units_per_side" setting: live units one side may have at once.
    int maxUnitsPerSide() const { return _maxUnitsPerSide; }
    const nlohmann::json& battleLayout() const { return _battleLayout; }
    // The texts shown in panels (terms, privacy), from texts.json.
    const nlohmann::json& texts() const { return _texts; }
    const nlohmann::json& lobbyLayout() const { return _lobbyLayout; }
    const engine::SpriteLibrary& sprites() const { return _sprites; }
    const engine::SoundLibrary& sounds() const { return _sounds; }
    engine::TemplateRegistry& templates() { return _templates; }
    const engine::TemplateRegistry& templates() const { return _templates; }
    const ContentDatabase& defs() const { return *_defs; }
    // A sprite by name; an unknown name gives a plain rectangle of the given size, so art can lag behind.
    engine::SpritePtr SpriteOr(const std::string& name, engine::Vec2 fallbackSize) const;

    static constexpr const char* kMaxUnitsSetting = "max_units_per_side";

private:
    void ReadSettings(nlohmann::json settings);

    std::filesystem::path _dir;
    nlohmann::json _settings;
    int _maxUnitsPerSide = 60;
    nlohmann::json _battleLayout;
    nlohmann::json _texts;
    nlohmann::json _lobbyLayout;
    engine::SpriteLibrary _sprites;
    engine::SoundLibrary _sounds;
    engine::TemplateRegistry _templates;
    std::unique_ptr<ContentDatabase> _defs;
};

}  // namespace game
