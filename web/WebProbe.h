#pragma once
// What the page can read of the running battle, as JSON, for the browser test and for anyone looking at a
// page in the browser's console (Module.cogworkProbe()). It reads the scene; it never acts. Positions are
// in the logical screen (720 x 1280), the same space as the pointer. It also shows the save's cipher on a
// fixed text, so the bytes can be compared with OpenSSL's on the machine.
#include <string>

namespace engine {
class Engine;
}

namespace web {

class WebProbe {
public:
    static std::string Read(engine::Engine& engine);
};

}  // namespace web
