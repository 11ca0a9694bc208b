#pragma once
// The sound device opened while something else goes on. Where there is no sound card the first driver
// only fails after trying, and switching to the dummy driver waits on the old driver's hot-plug thread,
// which looks up every 100 ms from the moment the driver started. So the driver starts first, on the main
// thread; OpenMeanwhile hands the slow part to a worker; Take waits for it back on the main thread. Builds
// without threads open the device in Take.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"

namespace engine {

class AudioDeviceOpening {
public:
    // Starts the driver, on the main thread; `message` hears, in Take, why there is no sound.
    explicit AudioDeviceOpening(std::function<void(const std::string&)> message);
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // On the main thread, once nothing else will start SDL subsystems or set hints until Take: opens the
    // device on a worker.
    void OpenMeanwhile();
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
