/*
 * Maps a record kind to a string literal, which the caller need not free; a value outside the enum
 * gives "?".
 */
#include "engine/audio/AudioRecord.h"

namespace engine {

const char* ToString(AudioRecordKind kind) {
    switch (kind) {
        case AudioRecordKind::Play: return "Play";
        case AudioRecordKind::OneShot: return "OneShot";
        case AudioRecordKind::Stop: return "Stop";
        case AudioRecordKind::Pitch: return "Pitch";
        case AudioRecordKind::Volume: return "Volume";
    }
    return "?";
}

}  // namespace engine
