#pragma once
// A driven gear: the kind the player buys, drags onto the field, merges and sells. Placed gears mesh with
// their neighbours and pass each tooth step on through the mesh.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/gears/Gear.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DonutManager;
class GearPlace;
class GearsChoise;
class GearsFieldManager;
class SoundDirector;
class VisitedGears;

class SlaveGear : public Gear {
public:
    static constexpr float kToothStep = 45;    // 360 / 8 teeth
    static constexpr float kPhaseOffset = 20;  // shifts every other gear so the teeth interleave
    static constexpr float kStepDuration = 0.8f;
    static constexpr float kMeshRadius = 0.4f;
    static constexpr float kPlaceSearchRadius = 0.5f;
    static constexpr float kPlaceSnapDistance = 0.3f;
    static constexpr float kMergeDistance = 0.2f;
    static constexpr float kMoveDuration = 0.2f;
    static constexpr float kPlacedDepth = 0.01f;  // a placed gear sits this much nearer the camera
    static constexpr float kTapSlop = 12;         // pixels a press may wander and still be a tap
    static constexpr const char* kPlaceTaken = "That place is taken: drop it on a free place or on its twin";
    static constexpr const char* kMainGearsPlace = "The turning gear keeps its place: drop it beside it";
    static constexpr const char* kNoPlace = "Drop it on a free place of the field";
    static constexpr const char* kWillNotTurn = "It touches no turning gear, so it will not turn";
    static constexpr float kRefusalShakeTime = 0.25f;

    engine::SpriteRenderer* _SpriteColorGrade = nullptr;
    // Shown over the gear while nothing drives it (optional).
    engine::GameObject* _IdleShade = nullptr;

    SlaveGear() { _Teeth = 8; }

    bool Placed() const { return _placed; }
    int Level() const { return _level; }
    bool IsRotating() const { return _isRotating; }
    bool IsDragging() const { return _isDragging; }
    float TargetAngle() const { return _targetAngle; }
    bool Clockwise() const { return _clockwise; }
    const std::vector<SlaveGear*>& NearSlavesGears() const { return _nearSlaveGears; }
    GearPlace* Place() const { return _place.Get(); }
    int GetBuyedCost() const { return _buyedCost; }
    bool IdleLook() const { return _IdleShade && _IdleShade->activeSelf(); }
    void SetIdleLook(bool idle);

    void Inject(engine::DiContainer& container) override;
    void Init() override;

    // What each kind decides: whether and how it merges, what it costs and how it is paid for.
    virtual bool MergeGear(SlaveGear& dropped) = 0;
    virtual bool CheckCanBuy() = 0;
    virtual bool CheckCanMerge(const SlaveGear& other) const = 0;
    virtual int GetCost() const = 0;

    virtual void RotateOneTooth(bool clockwise, VisitedGears& visited, float offset);

    void ScanNearGears();
    void ClearNearGears();
    void RemoveFormNear(SlaveGear* gear);
    void UpdateColorGrade();
    engine::Color GetColorGrade() const;
    static engine::Color ColorGradeOf(int level);

    // The placement decision after a drop, also run for a new gear: the nearest place under the gear.
    void ScanForPlace();
    // True when the dropped gear merged into another one and is going away.
    bool ScanForMerge();
    void MoveTo(engine::Vec3 position);
    void OnCompleteMove();

protected:
    void Update() override;
    void OnPointerDown() override;
    // The drop; kinds add their own refresh after it.
    void OnPointerUp() override;
    void OnDestroy() override;

    void PickUp();
    void DragGear();
    // The drop could not go where it was aimed: say why (an offer that cannot be paid for) or shake.
    void RefuseDrop(bool forMoney);
    void Say(const char* line);
    void SayIfItWillNotTurn();
    void ReturnHome(bool shake);
    engine::Vec2 PointerWorld() const;
    static bool SameKind(const SlaveGear& a, const SlaveGear& b);
    void PlaySound(const char* name) const;

    bool _placed = false;
    int _level = 1;
    bool _isRotating = false;
    float _targetAngle = 0;
    std::vector<SlaveGear*> _nearSlaveGears;

    bool _isDragging = false;
    engine::Vec2 _pressScreen{};
    bool _refusedForMoney = false;
    engine::Vec3 _offset{};
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<GearPlace> _place;
    int _buyedCost = 0;

    DonutManager* _moneyManager = nullptr;
    SoundDirector* _sounds = nullptr;
    GearsChoise* _gearsChoise = nullptr;
    GearsFieldManager* _field = nullptr;
    bool _wasDragged = false;  // the release ending a drag, not a tap
};

}  // namespace game
