#pragma once
// The browser's "Back up progress" and "Restore progress" (web/transfer.js): a download, and a file the
// player picks.
#include "game/app/ProgressTransfer.h"

namespace engine {
class RunningEngine;
}

namespace web {

class WebProgressTransfer : public game::ProgressTransfer {
public:
    explicit WebProgressTransfer(engine::RunningEngine& engine);
    ~WebProgressTransfer() override;
    void Offer(const std::string& backupText, const Done& done) override;
    void Pick(const std::function<void(const std::string& text)>& chosen, const Done& done) override;

    // The picked file's text arrives from the page.
    static void Picked(const std::string& text);
    // The settings' two buttons, for the page's test.
    static void PressBackUp();
    static void PressRestore();

private:
    static inline WebProgressTransfer* _current = nullptr;
    engine::RunningEngine& _engine;
    std::function<void(const std::string&)> _chosen;
};

}  // namespace web
