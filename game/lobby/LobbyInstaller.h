#pragma once
#include "engine/core/Installer.h"

namespace game {

class LobbyManager;
class SoundDirector;

// Binds the lobby's two services: its sound director and its manager.
class LobbyInstaller : public engine::Installer {
public:
    SoundDirector* _SoundDirector = nullptr;
    LobbyManager* _LobbyManager = nullptr;

    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
