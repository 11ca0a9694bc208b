#pragma once
// The first battle's lessons, each a finger and one short line, each shown once per save: drag the first
// offer onto a place touching the main gear, press "Start wave", merge two equal gears before the second
// wave, and what a transmitter does the first time one is offered. Any press dismisses the hint on show
// (and goes on to whatever it pressed). The autoplay suppresses them all.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class BattleClock;
class GameManager;
class GearPlace;
class GearsChoise;
class GearsFieldManager;
class LevelManager;
class SlaveGear;

class FirstBattleHints : public engine::Component {
public:
    enum class Hint { None, FirstGear, StartWave, Merge, Transmitter };
    struct Lesson {
        Hint hint;
        const char* key;
        const char* line;
    };
    static constexpr Lesson kLessons[] = {
        {Hint::FirstGear, "hint_first_gear", "Drag a gear next to the turning gear"},
        {Hint::StartWave, "hint_start_wave", "Tap Start wave to send your staff in"},
        {Hint::Merge, "hint_merge", "Drag a gear onto its twin to merge them"},
        {Hint::Transmitter, "hint_transmitter", "Tap a transmitter: it boosts every employee gear"},
    };
    static constexpr float kDragSeconds = 1.6f;   // one pass of the finger, then it starts over
    static constexpr float kPauseBetween = 1.0f;  // real seconds between one lesson and the next
    // The finger art's tip sits this far from the centre of its picture, in screen pixels.
    static constexpr engine::Vec2 kTipToCentre{25, 33};

    engine::GameObject* _Vis = nullptr;
    engine::Label* _TextLine = nullptr;
    engine::RectTransform* _Finger = nullptr;
    engine::GameObject* _StartButton = nullptr;

    void Inject(engine::DiContainer& container) override;
    // For the autoplay: no hint ever shows, and none is marked as seen.
    void Suppress();
    Hint Showing() const { return _showing; }
    static bool Seen(Hint hint);
    static const Lesson& LessonOf(Hint hint);
    void Dismiss();

protected:
    void Start() override;
    void Update() override;

private:
    bool ReadyToTeach() const;
    bool TryShowNext();
    bool TryFirstGear();
    bool TryStartWave();
    bool TryMerge();
    bool TryTransmitter();
    void Show(Hint hint, engine::Vec3 fromWorld, engine::Vec3 toWorld);
    void ShowAtScreen(Hint hint, engine::Vec2 fromScreen, engine::Vec2 toScreen);
    void Begin(Hint hint);
    bool Done() const;
    void MoveFinger();
    engine::Vec2 Screen(engine::Vec3 world) const;
    GearPlace* FreePlaceTouchingTheMainGear() const;
    SlaveGear* Offer(int slot) const;

    GameManager* _gameManager = nullptr;
    GearsFieldManager* _field = nullptr;
    GearsChoise* _offers = nullptr;
    LevelManager* _levelManager = nullptr;
    BattleClock* _clock = nullptr;
    bool _suppressed = false;
    Hint _showing = Hint::None;
    engine::Vec2 _from{}, _to{};  // on the screen, as drawn this frame
    engine::Vec3 _fromWorld{}, _toWorld{};
    bool _inWorld = false;
    float _age = 0;
    float _quiet = 0;
};

}  // namespace game
