/*
 * Runs one fighter from spawn to removal. Init reads its definition, works out level, power and
 * attack speed, and hooks up the blow and death events; touching the ground starts a landing tween
 * whose end activates the unit. From then on, while a wave runs, Update picks a target, moves or
 * strikes, and pushes the unit away from crowding neighbours. Units share a static list in
 * enabling order and a lane search, which has to hear of moves, deaths, activations, joins and
 * departures because other units query it in the same frame.
 */
#include "game/combat/UnitBase.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SoundDirector.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/HealthController.h"
#include "game/combat/LaneRoster.h"
#include "game/combat/LevelStars.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/WaveManager.h"
#include "game/scene/EnemyUnitSO.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

std::vector<UnitBase*> UnitBase::s_AllUnits;
unsigned long long UnitBase::s_EnableCount = 0;

namespace {
LaneRoster s_Roster;
}  // namespace
LaneSearch* UnitBase::s_LaneSearch = &s_Roster;

LaneSearch& UnitBase::DefaultLaneSearch() { return s_Roster; }

// Null brings back the shared roster, so s_LaneSearch is never null. Changed is called because the
// incoming search heard nothing of units that joined before.
void UnitBase::SetLaneSearch(LaneSearch* search) {
    s_LaneSearch = search ? search : &s_Roster;
    s_LaneSearch->Changed();
}

namespace {
const int kWalk = engine::Animator::StringToHash("Walk");
const int kAttack = engine::Animator::StringToHash("Attack");
const int kWin = engine::Animator::StringToHash("Win");
// Used where a unit has no UnitSO, so the sums below read default values rather than a null
// pointer.
const UnitSO kNoDefinition;

constexpr float kRemovalDelayMin = 2.5f, kRemovalDelayMax = 3.0f;
constexpr float kSeparationSq = UnitBase::kSeparation * UnitBase::kSeparation;
constexpr float kSamePlaceSq = 0.000001f;
constexpr float kRandomPush = 0.1f;

const EnemyUnitSO* AsEnemy(const UnitSO* unit) { return dynamic_cast<const EnemyUnitSO*>(unit); }
bool IsBossDefinition(const UnitSO* unit) {
    const EnemyUnitSO* enemy = AsEnemy(unit);
    return enemy && enemy->IsBoss;
}
}  // namespace

void UnitBase::Inject(engine::DiContainer& container) {
    GameItemBase::Inject(container);
    _moneyManager = container.TryResolve<DonutManager>();
    _playerManager = container.TryResolve<PlayerManager>();
    _sounds = container.TryResolve<SoundDirector>();
    _levelManager = container.TryResolve<LevelManager>();
}

// Appending keeps s_AllUnits in enabling order, from which LaneRoster takes the ranks that settle
// ties between equally near targets.
void UnitBase::OnEnable() {
    _enableOrder = ++s_EnableCount;
    s_AllUnits.push_back(this);
    s_LaneSearch->Changed();
}

void UnitBase::OnDisable() {
    // std::remove keeps the rest in order; filling the gap with the last unit would change those
    // ranks.
    s_AllUnits.erase(std::remove(s_AllUnits.begin(), s_AllUnits.end(), this), s_AllUnits.end());
    s_LaneSearch->Changed();
}

float UnitBase::Health() const { return _health ? _health->Health() : 0.0f; }

float UnitBase::Facing() const {
    if (_Vis) return _Vis->localScale().x < 0 ? -1.0f : 1.0f;
    return IsEnemy() ? -1.0f : 1.0f;
}

// The order matters: the level, side and power need _unitSO, FaceOwnWay needs the side, and the
// power needs _level. _isInited comes last because Update does nothing until it is set.
void UnitBase::Init() {
    GameItemBase::Init();
    if (_Shadow) _Shadow->gameObject().SetActive(false);
    _unitSO = dynamic_cast<const UnitSO*>(ItemSO);
    _isEnemy = AsEnemy(_unitSO) != nullptr;
    _isBoss = IsBossDefinition(_unitSO);
    // Drawn once per Init, so units with equal AttackRange halt at slightly different distances: a
    // range of 1 gives a reach between 1.1 and 1.2.
    _stoppingDistance = engine().random().Range(0.1f, 0.2f);
    _level = ReadLevel();
    Gather();
    FaceOwnWay();
    if (auto* events = gameObject().GetComponentInChildren<AnimEvents>(true))
        _attackEvent = events->AttackEvent.Subscribe([this] { PerformAttack(); });
    if (_health) {
        _health->Init(_unitSO);
        _dieEvent = _health->OnDieEvent.Subscribe([this] { OnHealthDie(); });
    }
    if (_levelStars) _levelStars->ShowStars(0);
    _power = static_cast<float>(CalculateBasePower());
    _attackSpeed = CalculateBaseAttackSpeed();
    _isInited = true;
}

void UnitBase::Gather() {
    _spriteRenderers.clear();
    for (auto* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        _spriteRenderers.emplace_back(sr);
    _canvases.clear();
    for (auto* c : gameObject().GetComponentsInChildren<engine::Canvas>(true)) _canvases.emplace_back(c);
    _anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    _health = GetComponent<HealthController>();
    _rb = GetComponent<engine::Rigidbody2D>();
    _levelStars = gameObject().GetComponentInChildren<LevelStars>(false);
}

int UnitBase::ReadLevel() const {
    if (!_unitSO) return 1;
    // Levels run from 1 to 10; a stored value outside them (damage, an old save) is brought back inside.
    return std::clamp(EncryptedPrefs::GetEncryptedInt(kLevelKeyPrefix + _unitSO->ItemName, kMinLevel), kMinLevel,
                      kMaxLevel);
}

int UnitBase::CurrentWaveIndex() const {
    return _levelManager && _levelManager->WaveManager() ? _levelManager->WaveManager()->CurrentWave() : 0;
}

int UnitBase::CalculateBasePower() const {
    const UnitSO& unit = _unitSO ? *_unitSO : kNoDefinition;
    int base = BalanceManager::CalculateUnitBasePower(_level, unit.Power);
    float power = BalanceManager::CalculateAddPowerAccordingUnitsCount(_unitsCount, static_cast<float>(base));
    if (IsEnemy()) power = BalanceManager::CalculateAddPowerAccordingWaveCount(CurrentWaveIndex(), power);
    return BalanceManager::Round(power);
}

float UnitBase::CalculateBaseAttackSpeed() const {
    const UnitSO& unit = _unitSO ? *_unitSO : kNoDefinition;
    return BalanceManager::CalculateUnitBaseAttackSpeed(_level, unit.AttackSpeed);
}

void UnitBase::AddSpawnForce() {
    if (_rb) _rb->AddForce({engine().random().Range(0.0f, 1.0f), 0}, engine::ForceMode2D::Impulse);
}

void UnitBase::SetUnitsCount(int count) {
    _unitsCount = count;
    _power = static_cast<float>(CalculateBasePower());
}

// Only the first contact with the ground counts; _isLanding blocks the rest. Simulation is
// switched off so that physics does not pull against the two tweens. The rest height is random
// within one unit above the ground object's y: ground at −2 gives −2 to −1.
void UnitBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_isLanding || !other.CompareTag(kGroundTag)) return;
    _isLanding = true;
    if (_rb) _rb->SetSimulated(false);
    if (_Shadow) _Shadow->gameObject().SetActive(true);
    engine::DOLocalRotate(transform(), {0, 1, 0}, kLandTime, engine::RotateMode::Fast);
    float restY = other.transform().position().y + engine().random().Range(0.0f, 1.0f);
    engine::DOMoveY(transform(), restY, kLandTime).OnComplete([this] { OnLanded(); });
    _power = static_cast<float>(CalculateBasePower());
}

// The roster holds activated units only, so it has to be rebuilt before this one can be targeted.
void UnitBase::OnLanded() {
    _isActivated = true;
    s_LaneSearch->Changed();
    if (_levelStars) _levelStars->ShowStars(_unitsCount);
}

// _isDead is set first so that a second death event, even one raised by a listener here, cannot
// pay twice. UnitChanged goes ahead of OnDieEvent so that a listener searching the lane no longer
// finds this unit.
void UnitBase::OnHealthDie() {
    if (_isDead) return;
    _isDead = true;
    s_LaneSearch->UnitChanged(*this);
    OnDieEvent.Invoke(*this);
    // An enemy that got through was not beaten: it costs hearts and pays nothing.
    if (const EnemyUnitSO* enemy = AsEnemy(_unitSO); enemy && _moneyManager && !_reachedPlayerSide)
        _moneyManager->AddDonuts(enemy->KillCost, true, transform().position());
    if (_sounds) _sounds->PlaySoundPitched("Sound_Die", engine().random().Range(0.7f, 1.0f));
    scene().Destroy(gameObject());
}

void UnitBase::OnCompleteWave(bool lastWave, int wavesCount) {
    GameItemBase::OnCompleteWave(lastWave, wavesCount);
    scene().Destroy(gameObject(), engine().random().Range(kRemovalDelayMin, kRemovalDelayMax));
    SetWalk(false);
    if (_isActivated && _anim) _anim->SetBool(kWin, true);
}

void UnitBase::OnCompleteLevel(int wavesCount) {
    GameItemBase::OnCompleteLevel(wavesCount);
    scene().Destroy(gameObject(), engine().random().Range(kRemovalDelayMin, kRemovalDelayMax));
    SetWalk(false);
}

bool UnitBase::WaveRunning() const { return _gameManager && _gameManager->IsWaveStarted(); }

// FindTarget feeds Behaviour, whose two flags decide which later steps act, so the calls cannot
// change places. Separation comes last and works from the position the unit has just moved to.
void UnitBase::Update() {
    if (!_isInited || !WaveRunning() || !_isActivated) return;
    FindTarget();
    Behaviour();
    MoveToTarget();
    Attack();
    MoveForward();
    DistantiateFromOtherUnits();
}

void UnitBase::LateUpdate() { SetSortLayer(); }

void UnitBase::SetWalk(bool walk) {
    if (_anim) _anim->SetBool(kWalk, walk);
}

void UnitBase::SetFacing(float sign) {
    if (!_Vis) return;
    Vec3 s = _Vis->localScale();
    // x becomes the bare sign, so any other width set on _Vis is lost.
    _Vis->SetLocalScale({sign, s.y, s.z});
}

void UnitBase::FaceOwnWay() { SetFacing(IsEnemy() ? -1.0f : 1.0f); }

void UnitBase::FaceTarget() {
    UnitBase* target = _target.Get();
    if (!target || !_Vis) return;
    SetFacing(transform().position().x > target->transform().position().x ? -1.0f : 1.0f);
}

float UnitBase::AttackReach() const {
    const UnitSO& unit = _unitSO ? *_unitSO : kNoDefinition;
    return unit.AttackRange + _stoppingDistance;
}

bool UnitBase::TargetInReach() const {
    UnitBase* target = _target.Get();
    if (!target) return false;
    return Vec3::Distance(transform().position(), target->transform().position()) <= AttackReach();
}

void UnitBase::FindTarget() {
    if (!_isActivated) return;
    _target = s_LaneSearch->NearestOpponent(*this);
}

// Sets exactly one of _moveToTarget and _attackTarget for a living target. Without a target both
// keep their old values, which is why the later steps test _target as well. Squares are compared
// to save a root: with a reach of 1.15, far means above 1.3225.
void UnitBase::Behaviour() {
    UnitBase* target = _target.Get();
    if (!target || target->_isDead) {
        SetWalk(false);
        return;
    }
    float reach = AttackReach();
    bool far = (target->transform().position() - transform().position()).SqrMagnitude() > reach * reach;
    _moveToTarget = far;
    _attackTarget = !far;
    SetWalk(far);
}

void UnitBase::MoveToTarget() {
    UnitBase* target = _target.Get();
    if (!_moveToTarget || !target) return;
    Vec3 own = transform().position();
    Vec3 at = target->transform().position();
    Vec3 d = (at - own).Normalized();
    // Stops short of the target by _stoppingDistance along the line between them: from x = 2
    // towards x = 5 with 0.15, the goal is x = 4.85.
    Vec3 goal{at.x - d.x * _stoppingDistance, at.y - d.y * _stoppingDistance, 0};
    const UnitSO& unit = _unitSO ? *_unitSO : kNoDefinition;
    Vec3 next = Vec3::MoveTowards({own.x, own.y, 0}, goal, unit.Speed * time().deltaTime);
    transform().SetPosition({next.x, next.y, 0});
    s_LaneSearch->UnitChanged(*this);
    FaceTarget();
}

void UnitBase::Attack() {
    UnitBase* target = _target.Get();
    if (!_attackTarget || !target || target->_isDead) return;
    FaceTarget();
    // _attackTime is refilled to 1 and drained by rate per second, so a rate of 2 triggers about
    // every half second. It drains only while a living target is in reach. The trigger just starts
    // the animation; the blow comes from the event that calls PerformAttack.
    if (_attackTime <= kAttackTimeSlack) {
        if (_anim) _anim->SetTrigger(kAttack);
        _attackTime = 1;
    }
    float rate = IsEnemy() ? _unitSO->AttackSpeed : _attackSpeed;
    _attackTime -= rate * time().deltaTime;
}

void UnitBase::MoveForward() {
    if (_isDead || !WaveRunning() || !_isActivated) return;
    if (_target && (_moveToTarget || _attackTarget)) return;
    FaceOwnWay();
    SetWalk(true);
    const UnitSO& unit = _unitSO ? *_unitSO : kNoDefinition;
    float step = unit.Speed * time().deltaTime * (IsEnemy() ? -1.0f : 1.0f);
    Vec3 p = transform().position();
    transform().SetPosition({p.x + step, p.y, p.z});
    s_LaneSearch->UnitChanged(*this);
    if (IsEnemy() && p.x + step < _LeftBoundX) PassLeftBound();
    if (!IsEnemy() && p.x + step > _RightBoundX) PassRightBound();
}

void UnitBase::PassLeftBound() {
    // Has to be set before AddDamage: if that kills the unit, OnHealthDie reads the flag to
    // withhold the reward.
    _reachedPlayerSide = true;
    if (_playerManager) _playerManager->AddDamage(_isBoss ? kBossHearts : 1);
    if (_health) _health->AddDamage(kBoundDamage, 1, false);
}

void UnitBase::PassRightBound() {
    if (_health) _health->AddDamage(kBoundDamage, -1, false);
    if (_levelManager && _levelManager->WaveManager()) _levelManager->WaveManager()->RemoveEnemy();
}

void UnitBase::DistantiateFromOtherUnits() {
    if (!_isActivated) return;
    Vec3 own = transform().position();
    Vec3 push{};
    static std::vector<Neighbour> tooClose;  // reused: this runs for every unit every frame
    s_LaneSearch->UnitsCloserThan(*this, kSeparationSq, tooClose);
    for (const Neighbour& other : tooClose) {
        Vec3 d = own - other.at;
        float sq = d.SqrMagnitude();
        if (sq > kSamePlaceSq) {
            float m = std::sqrt(sq);
            // The push is the part of kSeparation the neighbour has used up, so one at half that
            // distance pushes by the other half, and equal pushes from opposite sides cancel.
            push += d / m * (kSeparation - m);
        } else {
            // Units within 0.001 of each other give no usable direction, so a random nudge parts
            // them.
            push += engine().random().InsideUnitSphere() * kRandomPush;
        }
    }
    if (push.SqrMagnitude() <= 0) return;
    float m = push.Magnitude();
    Vec3 dir = m > 0.00001f ? push / m : Vec3{};
    // Below the cap, a push of 0.1 gives 0.2 units per second, or 0.004 in a frame of 0.02 s, so
    // units drift apart instead of jumping.
    float speed = std::min(2 * m, kMaxSeparationSpeed);
    float dt = time().deltaTime;
    Vec3 p = transform().position();
    transform().SetPosition({p.x + dir.x * speed * dt, p.y + dir.y * speed * dt, p.z});
    s_LaneSearch->UnitChanged(*this);
}

// Units that have not landed yet count too, since s_AllUnits holds every enabled one.
int UnitBase::LiveCount(bool enemies) {
    return static_cast<int>(std::count_if(s_AllUnits.begin(), s_AllUnits.end(),
                                          [enemies](const UnitBase* u) { return u->IsEnemy() == enemies; }));
}

void UnitBase::SetSortLayer() {
    // Clamped before rounding: a unit flung far off the lane once overflowed the sum.
    float depth = std::clamp(transform().position().y * _Precision, -kMaxSortDepth, kMaxSortDepth);
    // A lower y gives a higher order: with _Precision at 100, y = −0.5 adds 50.
    int order = _SortingBase + _Offset - BalanceManager::Round(depth);
    for (auto& ref : _spriteRenderers)
        if (auto* sr = ref.Get()) sr->sortingOrder = order;
    for (auto& ref : _canvases)
        if (auto* c = ref.Get()) c->sortingOrder = order;
}

}  // namespace game
