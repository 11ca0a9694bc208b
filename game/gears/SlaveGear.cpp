/*
 * Lets the player lift a driven gear, drop it on a twin or a place, and turn with the gears it
 * touches. A press takes the gear out of the mesh; the release tries a merge first and a place
 * second, and the slide that follows ends in OnCompleteMove, which links the gear in again. The
 * flag _placed holds only from the end of that slide to the next press, and tooth steps pass over
 * a gear without it. Neighbour lists are plain pointers kept on both sides, so a gear that leaves
 * must be taken out of the others' lists.
 */
#include "game/gears/SlaveGear.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/DiContainer.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/audio/DisplaySettings.h"
#include "game/audio/SoundDirector.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearPlaceBucket.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/VisitedGears.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

}  // namespace

void SlaveGear::Inject(engine::DiContainer& container) {
    Gear::Inject(container);
    _moneyManager = container.TryResolve<DonutManager>();
    _sounds = container.TryResolve<SoundDirector>();
    _gearsChoise = container.TryResolve<GearsChoise>();
    _field = container.TryResolve<GearsFieldManager>();
}

// Ends with the same placement decision as a drop. A new gear has no _place yet, which is what
// lets an empty offer place accept it.
void SlaveGear::Init() {
    Gear::Init();
    _mainCamera = engine().mainCamera();
    UpdateColorGrade();
    ScanForPlace();
}

// ---- Meshing and the tooth step

void SlaveGear::ScanNearGears() {
    // Spreads through the mesh by recursion, so both sides learn of a link. When A lands beside B,
    // A lists B, B's own scan lists A, and the scan that starts in A again finds B already listed
    // and stops.
    Vec2 centre = Flat(transform().position());
    for (engine::Collider2D* collider : scene().physics().OverlapCircleAll(centre, kMeshRadius)) {
        auto* other = collider->gameObject().GetComponent<SlaveGear>();
        if (!other || other == this) continue;
        if (std::find(_nearSlaveGears.begin(), _nearSlaveGears.end(), other) != _nearSlaveGears.end()) continue;
        // Listed before the recursion: otherwise two touching gears would scan each other without
        // end.
        _nearSlaveGears.push_back(other);
        other->ScanNearGears();
    }
}

void SlaveGear::ClearNearGears() {
    // Cuts only the neighbours' links to this gear. Its own list stays as it was, so PickUp
    // empties it afterwards, and in that order.
    auto neighbours = _nearSlaveGears;
    for (SlaveGear* gear : neighbours) gear->RemoveFormNear(this);
}

void SlaveGear::RemoveFormNear(SlaveGear* gear) {
    auto it = std::find(_nearSlaveGears.begin(), _nearSlaveGears.end(), gear);
    if (it != _nearSlaveGears.end()) _nearSlaveGears.erase(it);
}

// Turns this gear and walks on depth first, each neighbour the opposite way. The step ends at a
// gear already visited, not placed or still turning. With all angles at 0, a clockwise step with
// offset 0 sends this gear to -45, its neighbour to 45 + 20 = 65 and the next one to -45.
void SlaveGear::RotateOneTooth(bool clockwise, VisitedGears& visited, float offset) {
    if (visited.Contains(this) || !_placed || _isRotating) return;
    _clockwise = clockwise;
    _isRotating = true;
    // The stored angle grows by whole tooth steps only; the phase offset is added just for the
    // tween, so it cannot pile up from step to step.
    _targetAngle += clockwise ? -kToothStep : kToothStep;
    if (_Rotor) {
        engine::DOLocalRotate(*_Rotor, {0, 0, _targetAngle + offset}, kStepDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { _isRotating = false; });
    } else {
        // No tween will clear the flag here, and left set it would block every later step.
        _isRotating = false;
    }
    // Marked before the neighbours are called, since they have this gear in their own lists and
    // would hand the step back.
    visited.Add(this);
    float childOffset = offset == 0 ? kPhaseOffset : 0;
    // A neighbour's step may change the list (a kind's hook can); walk a copy, last added first.
    auto neighbours = _nearSlaveGears;
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it)
        (*it)->RotateOneTooth(!_clockwise, visited, childOffset);
}

void SlaveGear::UpdateColorGrade() {
    if (_SpriteColorGrade) _SpriteColorGrade->color = GetColorGrade();
}

engine::Color SlaveGear::GetColorGrade() const { return ColorGradeOf(_level); }

engine::Color SlaveGear::ColorGradeOf(int level) {
    switch (level) {
        case 2:
            return {1.0f, 0.92156863f, 0.015686275f, 1};
        case 3:
            return {1.0f, 0.65f, 0.0f, 1};
        case 4:
            return {1.0f, 0.0f, 0.0f, 1};
        case 5:
            return {0.6f, 0.0f, 0.0f, 1};
        case 6:
            return {1.0f, 0.0f, 1.0f, 1};
        case 7:
            return {0.0f, 0.0f, 1.0f, 1};
        case 8:
            return {0.0f, 1.0f, 1.0f, 1};
        case 9:
            return {0.0f, 1.0f, 0.0f, 1};
        // Level 1 and any level outside 2 to 9 are grey.
        default:
            return {0.5f, 0.5f, 0.5f, 1};
    }
}

void SlaveGear::SetIdleLook(bool idle) {
    if (_IdleShade && _IdleShade->activeSelf() != idle) _IdleShade->SetActive(idle);
}

// ---- Drag and drop

void SlaveGear::Update() { DragGear(); }

void SlaveGear::OnPointerDown() { PickUp(); }

void SlaveGear::PickUp() {
    // A gear caught while still sliding onto a place follows the pointer at once; its slide must not finish
    // later and mesh it with the gears it is being dragged past.
    engine().tweens().Kill(&transform());
    SetSortingLayer(engine::SortingLayers::NameToID("FrontSort"));
    _isDragging = true;
    Vec3 p = transform().position();
    Vec2 pointer = PointerWorld();
    // x and y hold the distance from pointer to gear, so the gear does not jump to the pointer; z
    // holds the gear's own depth, which DragGear writes back unchanged.
    _offset = {p.x - pointer.x, p.y - pointer.y, p.z};
    _pressScreen = engine().pointer().position();
    // Takes the gear out of tooth steps while held. _place is kept, because it is the way home if
    // the drop fails.
    _placed = false;
    SetIdleLook(false);  // held in the hand it is neither idle nor turning
    ClearNearGears();
    _nearSlaveGears.clear();
    PlaySound("Sound_PickGear");
}

void SlaveGear::DragGear() {
    if (!_isDragging) return;
    Vec2 pointer = PointerWorld();
    transform().SetPosition({pointer.x + _offset.x, pointer.y + _offset.y, _offset.z});
}

void SlaveGear::OnPointerUp() {
    _isDragging = false;
    Vec2 moved = engine().pointer().position() - _pressScreen;
    // Compares squares, with a limit of 144: a move of 8 by 8 pixels gives 128 and is a tap, 9 by
    // 9 gives 162 and is a drag.
    bool tapped = moved.x * moved.x + moved.y * moved.y < kTapSlop * kTapSlop;
    _wasDragged = !tapped;
    // Noted now, because ScanForPlace may change _place before the tap is reported.
    bool offer = dynamic_cast<GearPlaceChoise*>(_place.Get()) != nullptr;
    if (GearPlace* place = _place.Get()) place->RemoveGear(this);
    // After a merge this gear is on its way out, so it must neither take a place nor report a tap.
    if (ScanForMerge()) return;
    ScanForPlace();
    // Cleared so that a later scan that ends no drag does not complain about empty space.
    _wasDragged = false;
    if (tapped && offer && _gearsChoise) _gearsChoise->OfferTappedEvent.Invoke(*this);
}

Vec2 SlaveGear::PointerWorld() const {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) camera = engine().mainCamera();
    Vec2 screen = engine().pointer().position();
    return camera ? camera->ScreenToWorld(screen) : screen;
}

// Compares the exact dynamic types, so a kind and a class derived from it do not count as the
// same.
bool SlaveGear::SameKind(const SlaveGear& a, const SlaveGear& b) { return typeid(a) == typeid(b); }

void SlaveGear::PlaySound(const char* name) const {
    if (_sounds) _sounds->PlaySound(name);
}

bool SlaveGear::ScanForMerge() {
    Vec3 here = transform().position();
    for (engine::Collider2D* collider : scene().physics().OverlapCircleAll(Flat(here), kPlaceSearchRadius)) {
        if (Vec3::Distance(here, collider->transform().position()) >= kMergeDistance) continue;
        auto* other = collider->gameObject().GetComponent<SlaveGear>();
        // Whether the two can merge is settled before CheckCanBuy below, which may take the
        // payment.
        if (!other || other == this || !SameKind(*this, *other) || !CheckCanMerge(*other)) continue;
        if (dynamic_cast<GearPlaceChoise*>(_place.Get()) && !CheckCanBuy()) {
            // Remembered for ScanForPlace, which runs next and turns it into the refusal shown to
            // the player.
            _refusedForMoney = true;
            continue;
        }
        // The gear lying there absorbs this one, so it keeps its place and this one is destroyed.
        if (!other->MergeGear(*this)) continue;
        ClearNearGears();
        if (GearPlace* place = _place.Get()) place->RemoveGear(this);
        scene().Destroy(gameObject());
        PlaySound("Sound_MergeGear");
        return true;
    }
    return false;
}

void SlaveGear::ScanForPlace() {
    // Takes over the refusal left by ScanForMerge and clears it, so it counts for one drop only.
    bool refusedForMoney = std::exchange(_refusedForMoney, false);
    bool refused = false;
    Vec3 here = transform().position();
    GearPlace* target = nullptr;
    // Starting at the snap distance rules out farther places: at 0.35 a place is ignored, at 0.25
    // it is taken, and one at 0.1 then replaces it.
    float best = kPlaceSnapDistance;
    for (engine::Collider2D* collider : scene().physics().OverlapCircleAll(Flat(here), kPlaceSearchRadius)) {
        auto* place = collider->gameObject().GetComponent<GearPlace>();
        if (!place || !place->isActiveAndEnabled()) continue;
        float distance = Vec3::Distance(here, collider->transform().position());
        if (distance < best) {
            best = distance;
            target = place;
        }
    }
    GearPlace* current = _place.Get();
    bool fromField = dynamic_cast<GearPlaceField*>(current) != nullptr;
    bool landedOnField = false;
    if (target && !target->PlacedGear()) {
        // Only a gear from the field goes into the bucket; an offer let go there falls through and
        // slides home.
        if (fromField && dynamic_cast<GearPlaceBucket*>(target)) {
            PlaySound("Sound_BucketGear");
            target->AddGear(this);
            scene().Destroy(gameObject());
            return;
        }
        if (dynamic_cast<GearPlaceField*>(target)) {
            if (fromField) {
                _place = target;
                PlaySound("Sound_DropGear");
                landedOnField = true;
            } else if (CheckCanBuy()) {
                if (current) current->RemoveGear(this);
                _place = target;
                PlaySound("Sound_DropGear");
                _buyedCost = GetCost();
                landedOnField = true;
            } else {
                refusedForMoney = true;
            }
        } else if (dynamic_cast<GearPlaceChoise*>(target) && !current) {
            _place = target;
        }
    } else if (target && target->PlacedGear() != this && dynamic_cast<GearPlaceField*>(target)) {
        refused = true;  // an occupied place it could not merge with
        Say(_field && target->PlacedGear() == _field->_MainGear ? kMainGearsPlace : kPlaceTaken);
    } else if (!target && current && _wasDragged) {
        Say(kNoPlace);  // let go over empty space: it goes back, and the player is told where it may go
    }
    GearPlace* place = _place.Get();
    if (!place) return;  // a new gear that landed nowhere stays where it was made
    // Runs for a new place and for the old one alike: OnPointerUp took the gear off its place, so
    // going home means being added again.
    place->AddGear(this);
    if (refusedForMoney || refused)
        RefuseDrop(refusedForMoney);
    else
        ReturnHome(false);
    if (landedOnField) SayIfItWillNotTurn();
}

void SlaveGear::Say(const char* line) {
    if (_gearsChoise) _gearsChoise->DropSaidEvent.Invoke(*this, line);
}

// Said at the drop, before the slide: a gear bought or moved where nothing turns it sits dark otherwise.
void SlaveGear::SayIfItWillNotTurn() {
    if (!_field) return;
    auto* circle = GetComponent<engine::CircleCollider2D>();
    float radius = circle ? circle->radius : 0;
    GearPlace* place = _place.Get();
    if (!place) return;
    if (!GearDrive::WouldTurnAt(*_field, place->transform().position(), radius, GearDrive::DrivenGears(*_field, this)))
        Say(kWillNotTurn);
}

void SlaveGear::RefuseDrop(bool forMoney) {
    if (forMoney && _gearsChoise) _gearsChoise->OfferRefusedEvent.Invoke(*this);
    // The money event goes out either way; reduced motion only drops the shake, and the gear
    // slides straight back.
    ReturnHome(!DisplaySettings::ReduceMotion());
}

void SlaveGear::ReturnHome(bool shake) {
    GearPlace* place = _place.Get();
    if (!place) return;
    Vec3 to = place->transform().position();
    Vec3 home{to.x, to.y, to.z - kPlacedDepth};
    if (!shake) {
        MoveTo(home);
        return;
    }
    // A short shake where it was dropped, then the slide back.
    engine().tweens().Kill(&transform());
    // The slide starts when the shake completes, so the gear joins the mesh only after both.
    engine::DOShakePosition(transform(), kRefusalShakeTime, 0.07f, 24).OnComplete([this, home] { MoveTo(home); });
}

void SlaveGear::MoveTo(Vec3 position) {
    engine().tweens().Kill(&transform());
    engine::DOMove(transform(), position, kMoveDuration).OnComplete([this] { OnCompleteMove(); });
}

void SlaveGear::OnCompleteMove() {
    // Meshing waits for the end of the slide, so the scan is made from the final position and not
    // from somewhere along the way. A gear without a place may gain neighbours but stays out of
    // tooth steps.
    ScanNearGears();
    if (_place.Get()) _placed = true;
}

void SlaveGear::OnDestroy() {
    // Neighbour lists hold plain pointers, and a link can be one way (a gear that cleared itself from its
    // neighbours, or colliders of different sizes), so every gear of the scene forgets this one.
    for (SlaveGear* gear : scene().FindObjectsOfType<SlaveGear>(true)) gear->RemoveFormNear(this);
    _nearSlaveGears.clear();
    Gear::OnDestroy();
}

}  // namespace game
