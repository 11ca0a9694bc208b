/*
 * Hands the battle scene's services to the dependency container, one binding per pointer that is
 * set. A null pointer is skipped, so its type stays unbound here and code that resolves it has to
 * cope with that.
 */
#include "game/scene/SceneInstaller.h"

#include "engine/core/DiContainer.h"
#include "game/audio/SettingsManager.h"
#include "game/audio/SoundDirector.h"
#include "game/combat/VFXManager.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/level/BattleClock.h"
#include "game/level/BattleStats.h"
#include "game/level/CamerasDirector.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"
#include "game/scene/SpawnManager.h"

namespace game {

namespace {
// T comes from the field's pointer type, so a service is bound under its declared class even when
// the object is of a derived one.
template <class T>
void BindIfSet(engine::DiContainer& c, T* instance) {
    if (instance) c.BindInstance<T>(*instance);
}
}  // namespace

void SceneInstaller::InstallBindings(engine::DiContainer& c) {
    BindIfSet(c, _GameManager);
    BindIfSet(c, _SpawnManager);
    BindIfSet(c, _SoundDirector);
    BindIfSet(c, _MoneyManager);
    BindIfSet(c, _PlayerManager);
    BindIfSet(c, _GearChoise);
    BindIfSet(c, _LevelManager);
    BindIfSet(c, _CamerasDirector);
    BindIfSet(c, _SettingsManager);
    BindIfSet(c, _GearsFieldManager);
    BindIfSet(c, _VFXManager);
    BindIfSet(c, _BattleClock);
    BindIfSet(c, _BattleStats);
}

}  // namespace game
