#pragma once
// Where "Back up progress" and "Restore progress" take and find a backup: the platform's part. The desktop
// keeps one file in the player's home folder; the browser downloads a file and lets the player pick one.
#include <functional>
#include <string>

namespace engine {
class RunningEngine;
}

namespace game {

class ProgressTransfer {
public:
    using Done = std::function<void(const std::string& line)>;
    virtual ~ProgressTransfer() = default;

    // Hands the backup text to the player; done gets a short line for the settings panel.
    virtual void Offer(const std::string& backupText, const Done& done) = 0;
    // Asks the player for a backup and calls chosen with its text (at once, later, or never if the player
    // cancels), or done with a line saying why there is none.
    virtual void Pick(const std::function<void(const std::string& text)>& chosen, const Done& done) = 0;

    // The platform's service; null where none is set (the buttons then say so).
    static ProgressTransfer* Current() { return _current; }
    static void Use(ProgressTransfer* transfer) { _current = transfer; }

    // The two buttons' work. BackUp makes the backup of the open save and offers it. Restore picks a
    // backup, checks it whole, makes it the save (keeping the replaced one beside it) and reopens the lobby
    // so every screen reads the restored values; a refused file changes nothing. done gets the line to show.
    static void BackUp(const Done& done);
    static void Restore(engine::RunningEngine& engine, const Done& done);
    // Restore's second half, once the text is there.
    static std::string RestoreText(engine::RunningEngine& engine, const std::string& text);

private:
    static inline ProgressTransfer* _current = nullptr;
};

// The desktop's: one backup file, kFileName in the home folder (or the working folder without one).
class HomeFolderProgressTransfer : public ProgressTransfer {
public:
    HomeFolderProgressTransfer();
    void Offer(const std::string& backupText, const Done& done) override;
    void Pick(const std::function<void(const std::string& text)>& chosen, const Done& done) override;
    const std::string& file() const { return _file; }

private:
    std::string _file;
};

}  // namespace game
