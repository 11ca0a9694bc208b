#include "engine/audio/SoundLibrary.h"

#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

SoundLibrary::SoundLibrary(SoundDefinitionSet set) : _definitions(std::move(set.sounds)), _sampleRate(set.sampleRate) {
    for (const SoundDefinition& d : _definitions)
        _clips[d.name] = std::make_shared<const AudioClip>(SoundSynth::Render(d, _sampleRate));
}

SoundLibrary SoundLibrary::LoadFile(const std::string& path) {
    return SoundLibrary(SoundDefinitionParser::ParseFile(path));
}

SoundLibrary SoundLibrary::LoadText(const std::string& text, const std::string& fileName) {
    return SoundLibrary(SoundDefinitionParser::ParseText(text, fileName));
}

const SoundDefinition* SoundLibrary::FindDefinition(const std::string& name) const {
    for (const SoundDefinition& d : _definitions)
        if (d.name == name) return &d;
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundLibrary::Clip(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

}  // namespace engine
