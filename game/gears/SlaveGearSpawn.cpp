/*
 * Turns the tooth steps of a gear into energy and the energy into released employees. Init binds
 * the gear to its employee's data and listens for changes of the field's energy bonus. During a
 * wave each step adds a gain that shrinks with the distance from the first gear of the step; whole
 * units are released, the fraction stays, and the step then passes on through the base class. The
 * icon's fill follows the energy by short tweens.
 */
#include "game/gears/SlaveGearSpawn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundDirector.h"
#include "game/combat/UnitBase.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/PathFinder.h"
#include "game/gears/VisitedGears.h"
#include "game/level/GameManager.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"

namespace game {

namespace {

std::string TwoDecimals(const char* pattern, float value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
    return text;
}

}  // namespace

void SlaveGearSpawn::Inject(engine::DiContainer& container) {
    SlaveGear::Inject(container);
    _spawnManager = container.TryResolve<SpawnManager>();
    _gearsFieldManager = container.TryResolve<GearsFieldManager>();
}

void SlaveGearSpawn::Init(const game::UnitSO* unitSO) {
    if (_TextLevel) _TextLevel->text.clear();
    _updateEnergy.Reset();
    if (_gearsFieldManager)
        _updateEnergy = _gearsFieldManager->UpdateEnergyEvent.Subscribe([this] { OnUpdateEnergy(); });
    // Set before SlaveGear::Init, whose placement scan may ask for the price. Data of another type
    // gives null, and the cost is then 0.
    _unitSO = dynamic_cast<const PlayerUnitSO*>(unitSO);
    _buyedCost = _unitSO ? _unitSO->Cost : 0;
    SlaveGear::Init();
    // An employee drawn without an icon keeps the template's own picture rather than a blank square.
    if (_SpriteIcon && _unitSO && _unitSO->ItemIcon) _SpriteIcon->sprite = _unitSO->ItemIcon;
    FillSprite();
    if (_TextEnergy && _unitSO) {
        std::ostringstream text;
        text << '+' << _unitSO->EnergyPerTick;
        _TextEnergy->text = text.str();
    }
}

void SlaveGearSpawn::UpdateUI() {
    UpdateColorGrade();
    if (_TextLevel) _TextLevel->text = "x" + std::to_string(_level);
}

void SlaveGearSpawn::StartAtLevel(int level) {
    // Keeps the level between 1 and 9.
    _level = std::clamp(level, 1, kMaxMergeLevel + 1);
    UpdateUI();
}

int SlaveGearSpawn::GetCost() const {
    int base = _unitSO ? _unitSO->Cost : 0;
    return _gearsChoise ? _gearsChoise->PriceOf(base) : base;
}

// The check is also the payment: true means the money has been spent, so call it only when the
// purchase can go through.
bool SlaveGearSpawn::CheckCanBuy() { return _moneyManager && _moneyManager->SpendSoftMoney(GetCost()); }

bool SlaveGearSpawn::CheckCanMerge(const SlaveGear& other) const {
    // Two gears of level 8 still merge into a 9; a 9 merges no further.
    if (_level > kMaxMergeLevel) return false;
    auto* spawn = dynamic_cast<const SlaveGearSpawn*>(&other);
    return spawn && spawn != this && spawn->Level() == _level && spawn->UnitSO() == _unitSO;
}

bool SlaveGearSpawn::MergeGear(SlaveGear& dropped) {
    auto* spawn = dynamic_cast<SlaveGearSpawn*>(&dropped);
    if (!spawn || spawn->Level() != _level || spawn->UnitSO() != _unitSO) return false;
    _level += 1;
    UpdateUI();
    if (_gearsFieldManager) _gearsFieldManager->GetCoeficientTransGears();
    // The merged gear carries the cost of both: 10 and 10 make 20.
    _buyedCost += dropped.GetBuyedCost();
    return true;
}

// ---- Energy

void SlaveGearSpawn::RotateOneTooth(bool clockwise, VisitedGears& visited, float offset) {
    // Without this a gear reached twice in one step would gain energy twice.
    if (visited.Contains(this)) return;
    _alpha = 1;
    // Worked out before the base call adds this gear to visited: an empty set is how GainFor knows
    // that the step began here.
    float gain = GainFor(visited);
    if (_gameManager && _gameManager->IsWaveStarted()) {
        float old = _energy;
        // With 0.7 stored and a gain of 0.5 the energy is 1.2: one unit is released and 0.2 stays
        // for the next step.
        _energy = old + gain;
        _currentFill = old * (1 - kFillFloor) + kFillFloor;
        if (_energy >= 1) {
            // Clamped before the cast: a float past the int range has no int, and no tick needs more.
            int units = static_cast<int>(std::floor(std::min(_energy, kMaxReleasePerTick)));
            for (int i = 0; i < units; ++i) {
                SpawnItem();
                FillSprite();
            }
            _currentFill = _energy * (1 - kFillFloor) + kFillFloor;
            _energy -= static_cast<float>(units);
            // Drops whole units beyond the limit: of 20.5, 16 are released, 4.5 remain, and only
            // 0.5 is kept.
            if (_energy >= 1) _energy = std::fmod(_energy, 1.0f);
        }
        FillSprite();
    }
    SlaveGear::RotateOneTooth(clockwise, visited, offset);
}

float SlaveGearSpawn::GainFor(VisitedGears& visited) {
    if (visited.size() == 0) return CalculateEnergy(0);
    if (auto path = PathFinder::FindShortestPath(this, visited.First()))
        return CalculateEnergy(static_cast<int>(path->size()) - 1);
    // With no chain to the first gear the plain rate applies, without bonus or falloff.
    return _unitSO ? _unitSO->EnergyPerTick : 0;
}

float SlaveGearSpawn::CalculateEnergy(int distFromMainGear) {
    float base = (_unitSO ? _unitSO->EnergyPerTick : 0) + _energyCoef;
    float t = std::clamp(static_cast<float>(distFromMainGear) * kFalloffPerLink, 0.0f, 1.0f);
    // Slides evenly from the full gain to kFarGain. With a base of 0.5 and four links, t is 0.5
    // and the gain is 0.26.
    float gain = base + (kFarGain - base) * t;
    if (_TextEnergy) _TextEnergy->text = TwoDecimals("+%.2f", gain);
    return gain;
}

void SlaveGearSpawn::FillSprite() {
    // Maps energy 0 to 1 onto fill 0.2 to 1, so 0.5 shows as 0.6.
    float to = _energy * (1 - kFillFloor) + kFillFloor;
    engine()
        .tweens()
        .To([this] { return _currentFill; }, [this](float v) { SetFill(v); }, to, kFillDuration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .SetLink(gameObject());
}

void SlaveGearSpawn::SetFill(float fill) {
    _currentFill = fill;
    if (_SpriteIcon) _SpriteIcon->SetFloat(kFillProperty, fill);
}

void SlaveGearSpawn::SpawnItem() {
    if (!_spawnManager || !_unitSO) return;
    // At the side's limit nothing appears, yet the caller still takes the unit off the energy.
    if (UnitBase::LiveCount(false) >= _spawnManager->_MaxUnitsPerSide) return;
    engine::Vec3 p = transform().position();
    GameItemBase* item = _spawnManager->SpawnItem(*_unitSO, {p.x, p.y, p.z - kPlacedDepth});
    // A merged gear's level becomes the count of the employee it releases: more power, more stars.
    if (auto* unit = dynamic_cast<UnitBase*>(item)) {
        unit->AddSpawnForce();
        unit->SetUnitsCount(_level);
    }
    if (_sounds) _sounds->PlaySoundPitched("Sound_Spawn", engine().random().Range(0.8f, 1.0f));
}

void SlaveGearSpawn::OnUpdateEnergy() {
    if (_gearsFieldManager) _energyCoef = _gearsFieldManager->GetCoeficientTransGears();
}

// ---- Frame, pointer and battle events

void SlaveGearSpawn::Update() {
    // This override replaces the base Update, so it has to move the dragged gear itself.
    DragGear();
    // Fades by a share of what is left: a frame of 0.1 seconds takes 1 down to 0.8. The clamp
    // keeps a long frame from overshooting below zero.
    _alpha += (0 - _alpha) * std::clamp(kLabelFadeRate * time().deltaTime, 0.0f, 1.0f);
    if (_TextEnergy) _TextEnergy->color.a = _alpha;
}

void SlaveGearSpawn::OnPointerUp() {
    SlaveGear::OnPointerUp();
    OnUpdateEnergy();
}

void SlaveGearSpawn::OnStartWave() {
    // The full gear shown between waves gives no free release: each wave starts from zero.
    _energy = 0;
    _currentFill = 0;
    FillSprite();
}

void SlaveGearSpawn::OnCompleteWave(bool, int) {
    _energy = 1;
    FillSprite();
}

void SlaveGearSpawn::OnDestroy() {
    // The subscribed callback captures this gear, so it must not outlive it.
    _updateEnergy.Reset();
    SlaveGear::OnDestroy();
}

}  // namespace game
