// The browser's entry point: the same game as the desktop's main(), driven by the browser's animation
// frames instead of a loop of our own (a page must return to the browser after every frame).
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/render/SdlBackend.h"
#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "web/DrawingBuffer.h"
#include "web/WebPlatform.h"
#include "web/WebProbe.h"
#include "web/WebProgressTransfer.h"

namespace {

// Both live until the page goes away: the browser never ends the program.
std::unique_ptr<game::Application> gApp;
std::unique_ptr<web::WebPlatform> gPlatform;
std::unique_ptr<web::DrawingBuffer> gBuffer;
std::unique_ptr<web::WebProgressTransfer> gTransfer;

void Frame() {
    engine::Engine& engine = gApp->engine();
    gBuffer->BeforeFrame(emscripten_get_now());
    engine.Step();
    gPlatform->OnFrameDrawn();
    if (engine.quitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

// The battle as the page sees it (web/WebProbe.h); the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cogwork_web_probe() {
    static std::string text;
    text = gApp && gPlatform ? web::WebProbe::Read(gApp->engine()) : "{}";
    return text.c_str();
}

int main() {
    // No command line in a page: the window, the default content and SDL's save folder (in IndexedDB).
    game::CommandLineOptions options;
    gApp = std::make_unique<game::Application>(options, std::cout, std::cerr);
    if (!gApp->Boot()) {
        EM_ASM({
            if (Module.cogworkFailed) Module.cogworkFailed();
        });
        return 1;
    }
    gPlatform = std::make_unique<web::WebPlatform>(gApp->engine(), gApp->preferences());
    auto* window = dynamic_cast<engine::SdlBackend*>(&gApp->engine().backend());
    gBuffer = std::make_unique<web::DrawingBuffer>(window ? window->windowId() : 0);
    gTransfer = std::make_unique<web::WebProgressTransfer>(gApp->engine());
    game::ProgressTransfer::Use(gTransfer.get());
    // 0 frames per second: the browser's own pace (requestAnimationFrame), matched to the screen.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
