#include "web/WebProgressTransfer.h"

#include <emscripten.h>

#include <iostream>

#include "game/economy/ProgressBackup.h"

namespace web {

WebProgressTransfer::WebProgressTransfer(engine::RunningEngine& engine) : _engine(engine) { _current = this; }

WebProgressTransfer::~WebProgressTransfer() {
    if (_current == this) _current = nullptr;
}

void WebProgressTransfer::Offer(const std::string& backupText, const Done& done) {
    EM_ASM({ Module.cogworkDownloadBackup(UTF8ToString($0), UTF8ToString($1)); }, game::ProgressBackup::kFileName,
           backupText.c_str());
    done("Backup downloaded");
}

void WebProgressTransfer::Pick(const std::function<void(const std::string& text)>& chosen, const Done& done) {
    _chosen = chosen;
    EM_ASM({ Module.cogworkPickBackup(); });
    done("Choose a backup file");
}

void WebProgressTransfer::Picked(const std::string& text) {
    if (_current && _current->_chosen) _current->_chosen(text);
}

void WebProgressTransfer::PressBackUp() {
    game::ProgressTransfer::BackUp([](const std::string& line) { std::cout << "cogwork: " << line << '\n'; });
}

void WebProgressTransfer::PressRestore() {
    if (!_current) return;
    game::ProgressTransfer::Restore(_current->_engine,
                                    [](const std::string& line) { std::cout << "cogwork: " << line << '\n'; });
}

}  // namespace web

// For the page's test: "Back up progress" as its button does it, the backup ending in a download.
extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_web_backup() { web::WebProgressTransfer::PressBackUp(); }
// And "Restore progress": the page's file picker then brings the text.
extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_web_restore() { web::WebProgressTransfer::PressRestore(); }

// Called by transfer.js with the chosen file's text.
extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_web_restore_text(const char* text) {
    web::WebProgressTransfer::Picked(text ? text : "");
}
