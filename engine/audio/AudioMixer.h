#pragma once
// Output groups ("Music", "Sound") with an exposed decibel parameter each ("MusicVolume",
// "SoundVolume"). 0 dB is full volume, -80 dB or less is silence; the gain reaches every source routed
// to the group at once, playing voices included.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();

    // False (and nothing changes) for a name that is not exposed, or a value that is not a number.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    bool HasGroup(const std::string& group) const;
    // Linear gain of a group; a group the mixer does not have plays unattenuated.
    float GroupGain(const std::string& group) const;

    // 10^(dB/20), and exactly 0 at -80 dB or below.
    static float DecibelsToGain(float decibels);

    // The audio system listens to refresh the gains of playing voices.
    void SetChangeListener(std::function<void()> listener) { _onChange = std::move(listener); }

private:
    struct Group {
        std::string name;
        std::string parameter;
        float decibels = 0;
    };
    template <class Self>
    static auto* FindByParameter(Self& self, const std::string& parameter) {
        auto it = std::find_if(self._groups.begin(), self._groups.end(),
                               [&](const Group& g) { return g.parameter == parameter; });
        return it == self._groups.end() ? nullptr : &*it;
    }

    std::vector<Group> _groups;
    std::function<void()> _onChange;
};

}  // namespace engine
