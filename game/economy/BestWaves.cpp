/*
 * Stores one record through EncryptedPrefs; a negative stored value reads as 0, and equalling the
 * record leaves it unchanged.
 */
#include "game/economy/BestWaves.h"

#include <algorithm>

#include "game/economy/EncryptedPrefs.h"

namespace game {

int BestWaves::Get() { return std::max(0, EncryptedPrefs::GetEncryptedInt(kKey, 0)); }

bool BestWaves::Record(int waves) {
    if (waves <= Get()) return false;
    EncryptedPrefs::SetEncryptedInt(kKey, waves);
    return true;
}

}  // namespace game
