/*
 * Reads and raises a single wave record in EncryptedPrefs, with both sides of the comparison held
 * to kMaxShown.
 */
#include "game/economy/BestWaves.h"

#include <algorithm>

#include "game/economy/EncryptedPrefs.h"

namespace game {

int BestWaves::Get() { return std::clamp(EncryptedPrefs::GetEncryptedInt(kKey, 0), 0, kMaxShown); }

bool BestWaves::Record(int waves) {
    waves = std::min(waves, kMaxShown);
    if (waves <= Get()) return false;
    EncryptedPrefs::SetEncryptedInt(kKey, waves);
    return true;
}

}  // namespace game
