#pragma once
// Every sprite of the content, by name, read from one index file.
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class JsonReader;

class SpriteLibrary {
public:
    // Reads {"sprites": [{"name", "file", "size": [w, h], "pivot": [x, y]}]}; file paths are relative to
    // the content folder. Throws ContentError naming the file and field.
    void Load(const std::filesystem::path& contentDir, const std::string& indexFile = "art/sprites.json");
    void Add(Sprite sprite);
    SpritePtr Find(const std::string& name) const;
    std::size_t size() const { return _sprites.size(); }
    const std::map<std::string, SpritePtr>& All() const { return _sprites; }

private:
    void LoadEntry(const std::filesystem::path& contentDir, const JsonReader& entry);

    std::map<std::string, SpritePtr> _sprites;
};

}  // namespace engine
