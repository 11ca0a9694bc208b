// The playing tab's side of a handover (web/tablock.js): another tab asked for the game, so this one
// writes what it has, copies it to IndexedDB, and stops playing and saving for good.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <iostream>

#include "engine/prefs/Preferences.h"
#include "game/economy/EncryptedPrefs.h"
#include "web/WebPlatform.h"

extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_web_yield() {
    if (engine::Preferences* prefs = game::EncryptedPrefs::Store()) {
        if (!prefs->SaveIfUnsaved())
            std::cerr << "cogwork: could not write the save file: " << prefs->LastError() << '\n';
        prefs->StopSaving("the game was opened in another tab, which saves it now");
    }
    web::WebPlatform::PersistSaveFolder();
    emscripten_pause_main_loop();
    SDL_PauseAudio(1);
}
