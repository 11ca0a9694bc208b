/*
 * Carries the player's save out as a backup text and back in again. BackUp and Restore work
 * through the transfer held in _current, and each outcome comes back as a line for the player.
 * Restore is split in two because the text may arrive later: Pick delivers it, and RestoreText
 * then replaces the save and reloads what was read from it. The home-folder transfer does both
 * halves at once on a single file.
 */
#include "game/app/ProgressTransfer.h"

#include <cstdlib>
#include <filesystem>

#include "engine/files/OutputFile.h"
#include "engine/core/RunningEngine.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SaveBackup.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ProgressBackup.h"
#include "game/lobby/LobbyScene.h"

namespace game {

void ProgressTransfer::BackUp(const Done& done) {
    engine::Preferences* store = EncryptedPrefs::Store();
    if (!_current || !store) return done("Backups are not available here");
    // What is on screen is what the backup holds: unsaved changes go first.
    store->SaveIfUnsaved();
    _current->Offer(ProgressBackup::Make(*store), done);
}

void ProgressTransfer::Restore(engine::RunningEngine& engine, const Done& done) {
    if (!_current || !EncryptedPrefs::Store()) return done("Restoring is not available here");
    engine::RunningEngine* running = &engine;
    // The callback may run after Restore has returned, so it keeps its own copy of done and a
    // pointer to the engine, which must still exist by then.
    _current->Pick([running, done](const std::string& text) { done(RestoreText(*running, text)); }, done);
}

std::string ProgressTransfer::RestoreText(engine::RunningEngine& engine, const std::string& text) {
    engine::Preferences* store = EncryptedPrefs::Store();
    if (!store) return "Restoring is not available here";
    engine::SaveBackup::Restored restored = ProgressBackup::Restore(text, EncryptedPrefs::Key(), *store);
    engine.Message(restored.message);
    if (!restored.ok) {
        // The text is checked again only to word the refusal: if it reads well, the write must
        // have failed; otherwise its own problem is shown.
        engine::SaveBackup::Read read = ProgressBackup::Check(text, EncryptedPrefs::Key());
        return read.ok ? "Not restored: the save could not be written" : "Not restored: " + read.problem;
    }
    // The currency store outlives scenes; the lobby's screens read everything else as they are built.
    if (MoneyManager* money = MoneyManager::Instance()) money->Reload();
    engine.LoadScene(LobbyScene::kName);
    return "Progress restored";
}

namespace {
const char* Home() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so the backup then goes to the working folder.
    return home && *home ? home : nullptr;
}

std::string HomeFile() {
    std::filesystem::path folder = Home() ? std::filesystem::path(Home()) : std::filesystem::path(".");
    return (folder / ProgressBackup::kFileName).string();
}

// The panel's line is short: the home folder is "~".
std::string Shown(const std::string& file) { return Home() ? std::string("~/") + ProgressBackup::kFileName : file; }
}  // namespace

HomeFolderProgressTransfer::HomeFolderProgressTransfer() : _file(HomeFile()) {}

void HomeFolderProgressTransfer::Offer(const std::string& backupText, const Done& done) {
    std::string error;
    if (!engine::OutputFile::Write(_file, backupText, error)) return done("Backup failed: " + error);
    done("Backed up to " + Shown(_file));
}

void HomeFolderProgressTransfer::Pick(const std::function<void(const std::string& text)>& chosen, const Done& done) {
    engine::SaveBackup::Read exists = engine::SaveBackup::Load(_file);
    // This matches the exact wording of Load's problem; if that changes, a missing backup is
    // reported as "Not restored" instead.
    if (!exists.ok && exists.problem == "there is no such file") return done("No backup at " + Shown(_file));
    std::string text = engine::SaveBackup::Make(exists.values);
    if (!exists.ok) return done("Not restored: " + exists.problem);
    chosen(text);
}

}  // namespace game
