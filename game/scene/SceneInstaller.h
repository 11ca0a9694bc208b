/*
 * Holds a pointer for each battle service and turns those that are set into container bindings
 * when InstallBindings runs. The pointers have to be filled in before that call, since it reads
 * them once.
 */
#pragma once
#include "engine/core/Installer.h"

namespace game {

// Forward declarations are enough while the header holds only pointers; the source file includes
// the full types for binding.
class GameManager;
class SpawnManager;
class SoundDirector;
class DonutManager;
class PlayerManager;
class GearsChoise;
class LevelManager;
class CamerasDirector;
class SettingsManager;
class GearsFieldManager;
class VFXManager;
class BattleClock;
class BattleStats;

// Binds the battle scene's services, each the single instance of its type from the scene.
class SceneInstaller : public engine::Installer {
public:
    GameManager* _GameManager = nullptr;
    SpawnManager* _SpawnManager = nullptr;
    SoundDirector* _SoundDirector = nullptr;
    DonutManager* _MoneyManager = nullptr;
    PlayerManager* _PlayerManager = nullptr;
    GearsChoise* _GearChoise = nullptr;
    LevelManager* _LevelManager = nullptr;
    CamerasDirector* _CamerasDirector = nullptr;
    SettingsManager* _SettingsManager = nullptr;
    GearsFieldManager* _GearsFieldManager = nullptr;
    VFXManager* _VFXManager = nullptr;
    BattleClock* _BattleClock = nullptr;
    BattleStats* _BattleStats = nullptr;

    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
