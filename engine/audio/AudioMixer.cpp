/*
 * Keeps a level in decibels for each group, found by parameter name when set or read and by group
 * name when its gain is wanted. SetFloat stores the clamped level before it calls the listener, so
 * gains computed from there already use the new value.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : _groups{{"Music", "MusicVolume", 0}, {"Sound", "SoundVolume", 0}} {}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    Group* group = FindByParameter(*this, parameter);
    if (!group || std::isnan(decibels)) return false;
    group->decibels = std::clamp(decibels, kSilentDb, kMaxDb);
    if (_onChange) _onChange();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    const Group* group = FindByParameter(*this, parameter);
    if (!group) return false;
    decibels = group->decibels;
    return true;
}

bool AudioMixer::HasGroup(const std::string& group) const {
    return std::any_of(_groups.begin(), _groups.end(), [&](const Group& g) { return g.name == group; });
}

float AudioMixer::GroupGain(const std::string& group) const {
    for (const Group& g : _groups)
        if (g.name == group) return DecibelsToGain(g.decibels);
    return 1.0f;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test sends NaN to silence too. Above the limit, -20 dB gives 0.1 and 6 dB about
    // 2.
    if (!(decibels > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

}  // namespace engine
