#pragma once
// The sound device opened while something else goes on. Where there is no sound card the first driver
// only fails after trying, and switching to the dummy driver waits on the old driver's hot-plug thread
// (about 100 ms): started on the main thread, that part runs on a worker, and Take waits for it back on
// the main thread. Builds without threads open it in Take.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioDeviceOpening {
public:
    // On the main thread, once SDL's video (if any) is started and before anything else starts SDL
    // subsystems; `message` hears, in Take, why there is no sound.
    explicit AudioDeviceOpening(std::function<void(const std::string&)> message);
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // The device's audio system (or the silent one when none opened); once, on the main thread.
    std::unique_ptr<AudioSystem> Take();

private:
    void Wait();

    std::function<void(const std::string&)> _message;
    bool _started = false;
    bool _opened = false;
    bool _taken = false;
    std::string _error;
    std::thread _worker;
};

}  // namespace engine
