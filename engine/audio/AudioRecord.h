#pragma once
// One thing a sound source was asked to do, as the silent backend writes it down for tests.
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class AudioRecordKind { Play, OneShot, Stop, Pitch, Volume };

struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::Play;
    std::string clipName;  // empty when the source has no clip
    ObjectId sourceId = 0;
    float volume = 1;  // the source's volume after the request
    float pitch = 1;   // the source's pitch after the request
    double time = 0;   // audio clock: unscaled seconds summed by AudioSystem::Update
    bool loop = false;
};

const char* ToString(AudioRecordKind kind);

}  // namespace engine
