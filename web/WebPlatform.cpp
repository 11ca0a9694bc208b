#include "web/WebPlatform.h"

#include <emscripten.h>

#include <iostream>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"

namespace web {

WebPlatform* WebPlatform::_current = nullptr;

WebPlatform::WebPlatform(engine::Engine& engine, engine::Preferences* prefs) : _engine(engine), _prefs(prefs) {
    _current = this;
    if (_prefs) _prefs->SetAfterWriteHook([] { PersistSaveFolder(); });
}

WebPlatform::~WebPlatform() {
    if (_prefs) _prefs->SetAfterWriteHook(nullptr);
    if (_current == this) _current = nullptr;
}

void WebPlatform::PersistSaveFolder() {
    EM_ASM({
        if (Module.cogworkPersistSaves) Module.cogworkPersistSaves();
    });
}

// Each frame already writes its changes; this catches one made outside a frame, then copies the folder
// to IndexedDB even when there was nothing new, in case an earlier copy is still on its way.
void WebPlatform::SaveNow() {
    if (_prefs && !_prefs->SaveIfUnsaved())
        std::cerr << "cogwork: could not write the save file: " << _prefs->LastError() << '\n';
    PersistSaveFolder();
}

void WebPlatform::OnPageVisibility(bool shown) {
    _engine.SetShown(shown);
    if (!shown) SaveNow();
}

void WebPlatform::OnPageHide() { SaveNow(); }

void WebPlatform::OnFrameDrawn() {
    if (_firstFrameReported) return;
    _firstFrameReported = true;
    EM_ASM({
        if (Module.cogworkFirstFrame) Module.cogworkFirstFrame();
    });
}

}  // namespace web

// Called by pre.js from the page's visibilitychange and pagehide listeners.
extern "C" {
EMSCRIPTEN_KEEPALIVE void cogwork_web_visibility(int shown) {
    if (web::WebPlatform* platform = web::WebPlatform::Current()) platform->OnPageVisibility(shown != 0);
}
EMSCRIPTEN_KEEPALIVE void cogwork_web_pagehide() {
    if (web::WebPlatform* platform = web::WebPlatform::Current()) platform->OnPageHide();
}
}
