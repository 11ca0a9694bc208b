#pragma once
// The game's sounds: definitions read from JSON files, each synthesised into a clip once, at load.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/SoundDefinitionError.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(const SoundDefinitionSet& set);

    // Every *.json file of the folder, in file-name order. Throws SoundDefinitionError (a ContentError)
    // naming the file and the field at fault; a name defined in two files is a fault too.
    static SoundLibrary LoadFolder(const std::filesystem::path& folder);
    // The same, for callers that would rather not catch: nullopt with the message in `error`.
    static std::optional<SoundLibrary> LoadFromFolder(const std::filesystem::path& folder, std::string& error);
    static SoundLibrary LoadFile(const std::string& path);
    static SoundLibrary LoadText(const std::string& text, const std::string& fileName);

    // Adds the sounds of one more file; `fileName` labels the message when a name is already taken.
    void Add(const SoundDefinitionSet& set, const std::string& fileName);

    // In the order they were read.
    const std::vector<SoundDefinition>& definitions() const { return _definitions; }
    const SoundDefinition* FindDefinition(const std::string& name) const;
    // nullptr for a name the library does not have.
    std::shared_ptr<const AudioClip> Clip(const std::string& name) const;
    std::size_t size() const { return _definitions.size(); }

private:
    std::vector<SoundDefinition> _definitions;
    std::vector<std::string> _files;  // where each definition came from
    std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
};

}  // namespace engine
