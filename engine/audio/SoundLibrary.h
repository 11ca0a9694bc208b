#pragma once
// The game's sounds: definitions read from a JSON file, each synthesised into a clip once, at load.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDefinition.h"
#include "engine/audio/SoundDefinitionError.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(SoundDefinitionSet set);

    // Throws SoundDefinitionError naming the file and the field at fault.
    static SoundLibrary LoadFile(const std::string& path);
    static SoundLibrary LoadText(const std::string& text, const std::string& fileName);

    const std::vector<SoundDefinition>& definitions() const { return _definitions; }
    const SoundDefinition* FindDefinition(const std::string& name) const;
    // nullptr for a name the library does not have.
    std::shared_ptr<const AudioClip> Clip(const std::string& name) const;
    int sampleRate() const { return _sampleRate; }
    std::size_t size() const { return _definitions.size(); }

private:
    std::vector<SoundDefinition> _definitions;
    std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
    int _sampleRate = 44100;
};

}  // namespace engine
