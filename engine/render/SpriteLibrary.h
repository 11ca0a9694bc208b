#pragma once
// Every sprite of the content, by name, read from one index file.
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // Reads {"sprites": [{"name", "file", "size": [w, h], "pivot": [x, y]}]}; file paths are relative to
    // the content folder. Throws ContentError naming the file and field.
    void Load(const std::filesystem::path& contentDir, const std::string& indexFile = "art/sprites.json");
    void Add(Sprite sprite);
    SpritePtr Find(const std::string& name) const;
    std::size_t size() const { return _sprites.size(); }

private:
    std::map<std::string, SpritePtr> _sprites;
};

}  // namespace engine
