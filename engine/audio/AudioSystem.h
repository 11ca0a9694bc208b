#pragma once
// Audio output of the application. (Placeholder until the audio layer lands.)
namespace engine {

class AudioSystem {
public:
    // Called once per frame after the updates.
    void Update(float unscaledDt);
};

}  // namespace engine
