/*
 * Keeps two floors in EncryptedPrefs, the highest reached and the chosen one. The choice passes
 * through Limited when written and again when read, so Reached() bounds it each time.
 */
#include "game/economy/FloorProgress.h"

#include "game/economy/EncryptedPrefs.h"

namespace game {

std::int32_t FloorProgress::Reached() {
    std::int32_t stored = EncryptedPrefs::GetEncryptedInt(kReachedKey, 1);
    return stored < 1 ? 1 : stored;
}

bool FloorProgress::Reach(std::int32_t floor) {
    if (floor <= Reached()) return false;
    EncryptedPrefs::SetEncryptedInt(kReachedKey, floor);
    return true;
}

// With floor 4 reached, 0 gives 1, 3 stays 3 and 9 gives 4.
std::int32_t FloorProgress::Limited(std::int32_t floor) {
    if (floor < 1) return 1;
    std::int32_t highest = Reached();
    return floor > highest ? highest : floor;
}

std::int32_t FloorProgress::Chosen() { return Limited(EncryptedPrefs::GetEncryptedInt(kChosenKey, 1)); }

std::int32_t FloorProgress::Choose(std::int32_t floor) {
    std::int32_t chosen = Limited(floor);
    EncryptedPrefs::SetEncryptedInt(kChosenKey, chosen);
    return chosen;
}

}  // namespace game
