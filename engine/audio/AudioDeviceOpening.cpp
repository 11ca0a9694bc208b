#include "engine/audio/AudioDeviceOpening.h"

#include <SDL.h>

#include "engine/audio/SdlAudioBackend.h"

namespace engine {

AudioDeviceOpening::AudioDeviceOpening(std::function<void(const std::string&)> message) : _message(std::move(message)) {
    _started = SdlAudioBackend::StartDriver();
    if (!_started) _error = SDL_GetError();
}

void AudioDeviceOpening::OpenMeanwhile() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (!_started || _taken || _worker.joinable() || !_error.empty()) return;
    _worker = std::thread([this] {
        _opened = SdlAudioBackend::OpenMixer(_error);
        SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only when asked
    });
#endif
}

AudioDeviceOpening::~AudioDeviceOpening() {
    // Never taken (the window failed to open): what was opened is closed again.
    if (!_taken) Take();
}

void AudioDeviceOpening::Wait() {
    if (_worker.joinable()) {
        _worker.join();
        return;
    }
    if (_started && !_opened && _error.empty()) _opened = SdlAudioBackend::OpenMixer(_error);
}

std::unique_ptr<AudioSystem> AudioDeviceOpening::Take() {
    if (_taken) return std::make_unique<AudioSystem>();
    _taken = true;
    Wait();
    return std::make_unique<AudioSystem>(SdlAudioBackend::Finish(_started, _opened, _error, _message));
}

}  // namespace engine
