#pragma once
// A fighter on the lane, employee or enemy. It falls onto the lane and wakes once it has landed on the
// "Ground"; then, every frame of a running wave: it picks the nearest opposing unit ahead, walks up to it,
// attacks it on a timer, marches on when it has no target and keeps a little apart from every other unit.
// An enemy past the left end costs hearts; an employee past the right end takes a waiting enemy with it.
// The kinds differ in what one blow does (PerformAttack).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/scene/GameItemBase.h"

namespace engine {
class Animator;
class Canvas;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct UnitSO;
class DonutManager;
class HealthController;
class LevelManager;
class LaneSearch;
class LevelStars;
class PlayerManager;
class SoundDirector;

class UnitBase : public GameItemBase {
public:
    static constexpr const char* kGroundTag = "Ground";
    static constexpr const char* kLevelKeyPrefix = "lobby_employer_place_level_";
    static constexpr float kBoundDamage = 1000000;
    static constexpr int kBossHearts = 10;
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 10;
    static constexpr float kMaxSortDepth = 1000000;  // |y × precision| fed to the sorting order
    static constexpr float kSeparation = 0.2f;       // units closer than this push apart
    static constexpr float kMaxSeparationSpeed = 3;
    static constexpr float kLandTime = 0.2f;
    // The attack timer runs down in float steps of rate × frame time; a hair of slack keeps a timer that
    // should reach zero on a frame from waiting one frame more.
    static constexpr float kAttackTimeSlack = 1e-4f;

    // Authored on the template.
    engine::Transform* _Vis = nullptr;     // its x scale (−1 or +1) is the facing
    engine::Transform* _Shadow = nullptr;  // hidden until landed
    float _LeftBoundX = -2.5f;
    float _RightBoundX = 2.5f;
    int _SortingBase = 0;
    int _Offset = 0;
    float _Precision = 100;

    // Raised once, when the unit dies.
    engine::Event<UnitBase&> OnDieEvent;

    // Every enabled unit, in the order they were enabled.
    static const std::vector<UnitBase*>& AllUnits() { return s_AllUnits; }
    // Where units look for opponents and neighbours; nullptr puts back the sorted roster.
    static void SetLaneSearch(LaneSearch* search);
    static LaneSearch& DefaultLaneSearch();
    // Enabled units of one side.
    static int LiveCount(bool enemies);

    void Inject(engine::DiContainer& container) override;
    void Init() override;
    void AddSpawnForce();
    void SetUnitsCount(int count);

    bool IsEnemy() const { return _isEnemy; }
    bool IsBoss() const { return _isBoss; }
    // Grows each time a unit is enabled: the order of AllUnits.
    unsigned long long EnableOrder() const { return _enableOrder; }
    bool IsDead() const { return _isDead; }
    bool ReachedPlayerSide() const { return _reachedPlayerSide; }
    bool IsActivated() const { return _isActivated; }
    float Health() const;
    const UnitSO* unitSO() const { return _unitSO; }
    UnitBase* Target() const { return _target.Get(); }
    float Power() const { return _power; }
    float AttackSpeed() const { return _attackSpeed; }
    float StoppingDistance() const { return _stoppingDistance; }
    int Level() const { return _level; }
    int UnitsCount() const { return _unitsCount; }
    bool IsMovingToTarget() const { return _moveToTarget; }
    bool IsAttackingTarget() const { return _attackTarget; }
    // −1 facing left, +1 facing right: the side a blow passes on.
    float Facing() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    virtual void PerformAttack() = 0;
    virtual void SetSortLayer();

    void OnCompleteWave(bool lastWave, int wavesCount) override;
    void OnCompleteLevel(int wavesCount) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // The reach of a blow: AttackRange plus the stopping distance.
    float AttackReach() const;
    bool TargetInReach() const;

    const UnitSO* _unitSO = nullptr;
    engine::Ref<UnitBase> _target;
    float _stoppingDistance = 0.2f;
    float _power = 0;
    DonutManager* _moneyManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    SoundDirector* _sounds = nullptr;
    LevelManager* _levelManager = nullptr;

private:
    void Gather();
    int ReadLevel() const;
    int CalculateBasePower() const;
    float CalculateBaseAttackSpeed() const;
    int CurrentWaveIndex() const;
    bool WaveRunning() const;
    void OnLanded();
    void OnHealthDie();
    void SetWalk(bool walk);
    void FaceOwnWay();
    void FaceTarget();
    void SetFacing(float sign);

    void FindTarget();
    void Behaviour();
    void MoveToTarget();
    void Attack();
    void MoveForward();
    void PassLeftBound();
    void PassRightBound();
    void DistantiateFromOtherUnits();

    friend class LaneRoster;

    static std::vector<UnitBase*> s_AllUnits;
    static LaneSearch* s_LaneSearch;
    static unsigned long long s_EnableCount;

    engine::Rigidbody2D* _rb = nullptr;
    engine::Animator* _anim = nullptr;
    HealthController* _health = nullptr;
    LevelStars* _levelStars = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    std::vector<engine::Ref<engine::Canvas>> _canvases;
    bool _moveToTarget = false;
    bool _attackTarget = false;
    float _attackTime = 0;
    int _level = 1;
    float _attackSpeed = 1;
    int _unitsCount = 1;
    bool _isInited = false;
    bool _isDead = false;
    bool _isActivated = false;
    bool _isLanding = false;
    bool _reachedPlayerSide = false;  // died by getting through, not by a blow
    // Read from the definition at Init; the scans ask for them for every pair of units.
    bool _isEnemy = false;
    bool _isBoss = false;
    unsigned long long _enableOrder = 0;
    int _laneSlot = -1;  // kept by the roster
    engine::Event<>::Subscription _attackEvent;
    engine::Event<>::Subscription _dieEvent;
};

}  // namespace game
