#pragma once
// Particle effects as object templates: a named template whose object carries one ParticleSystem with the
// given settings, and the reading of those settings from content.
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

class JsonReader;
class SpriteLibrary;

class ParticleEffectTemplate {
public:
    static TemplatePtr Create(std::string name, ParticleSettings settings);
    // Every field is optional and defaults to ParticleSettings'; unknown fields, unknown sprites and
    // impossible ranges fail naming the file and field.
    static ParticleSettings Read(const JsonReader& r, const SpriteLibrary& sprites);
};

}  // namespace engine
