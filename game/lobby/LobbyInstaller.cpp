/*
 * Binds whichever of the two references is set, so that lobby components can resolve them by type
 * when injected.
 */
#include "game/lobby/LobbyInstaller.h"

#include "engine/core/DiContainer.h"
#include "game/audio/SoundDirector.h"
#include "game/lobby/LobbyManager.h"

namespace game {

void LobbyInstaller::InstallBindings(engine::DiContainer& container) {
    if (_SoundDirector) container.BindInstance<SoundDirector>(*_SoundDirector);
    if (_LobbyManager) container.BindInstance<LobbyManager>(*_LobbyManager);
}

}  // namespace game
