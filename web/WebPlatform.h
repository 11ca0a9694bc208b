#pragma once
// The browser's side of the platform. The save folder lives in IndexedDB (pre.js mounts it before the game
// starts): every write of the save file is copied there at once, because a browser never shuts a page down
// cleanly; the page being hidden or left saves and copies again, and its visibility reaches the engine
// without waiting for the next frame (a hidden page gets no frames).
namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace web {

class WebPlatform {
public:
    WebPlatform(engine::Engine& engine, engine::Preferences* prefs);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The one instance the page's callbacks reach; null before the game has started.
    static WebPlatform* Current() { return _current; }

    // The page was hidden (shown = false) or shown again; a hidden page also saves.
    void OnPageVisibility(bool shown);
    // The page is being left: save what is in memory and copy it to IndexedDB.
    void OnPageHide();
    // Tells the page that a frame has been drawn; the first one ends the loading screen.
    void OnFrameDrawn();

    // Copies the save folder to IndexedDB; pre.js runs one copy at a time and repeats if asked meanwhile.
    static void PersistSaveFolder();

private:
    void SaveNow();

    static WebPlatform* _current;
    engine::Engine& _engine;
    engine::Preferences* _prefs;
    bool _firstFrameReported = false;
};

}  // namespace web
