/*
 * Fills in the boss's name and switches the `_Vis` panel on and off; with no panel set, IsShown
 * stays false.
 */
#include "game/level/BossMessage.h"

#include "engine/ui/Label.h"

namespace game {

void BossMessage::ShowMessage(const std::string& bossName) {
    if (_TextBossName) _TextBossName->text = bossName;
    if (_Vis) _Vis->SetActive(true);
}

void BossMessage::CloseMessage() {
    if (_Vis) _Vis->SetActive(false);
}

bool BossMessage::IsShown() const { return _Vis && _Vis->activeSelf(); }

}  // namespace game
