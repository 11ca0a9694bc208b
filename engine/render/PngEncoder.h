#pragma once
// A picture encoded as PNG in memory, so the file can be written and checked as one whole (a PNG library
// writing straight to a full disk ends with a cut file and no error).
#include <string>

struct SDL_Surface;

namespace engine {

class PngEncoder {
public:
    // The PNG bytes of surface in png; false with the reason in error.
    static bool Encode(SDL_Surface* surface, std::string& png, std::string& error);
};

}  // namespace engine
