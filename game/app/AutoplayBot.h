#pragma once
// A bot that plays the battle the way a person does, through the pointer only: between waves it merges
// equal gears on the field, buys the offers it can afford (spawn gears on the free places nearest the main
// gear, transmitters on the farthest), and presses "Start wave" once a spawn gear stands on the field. It
// reads the scene to decide, never to act.
#include <set>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/ScriptedPointer.h"

namespace engine {
class Engine;
}

namespace game {

class DonutManager;
class GameManager;
class GameTrace;
class GearPlace;
class GearsChoise;
class GearsFieldManager;
class SlaveGear;

class AutoplayBot {
public:
    static constexpr int kDragFrames = 12;    // about a fifth of a second, like a quick finger
    static constexpr int kSettleFrames = 15;  // the battle must sit still this long before the next move
    static constexpr double kStallSeconds = 60;
    static constexpr int kMaxStartTaps = 5;  // taps on the start button that did not start a wave

    struct Moves {
        int buys = 0;
        int merges = 0;
        int starts = 0;
    };

    // `trace` may be null; when set, every move is written to it.
    AutoplayBot(engine::Engine& engine, GameTrace* trace);

    // False when the active scene is not a battle the bot can play.
    bool Attach();
    // Once a frame, before the engine reads the pointer.
    void BeforeInput();
    // True once the bot has waited kStallSeconds between waves with nothing it could do.
    bool Stalled() const { return _idleSeconds >= kStallSeconds; }
    const Moves& moves() const { return _moves; }

private:
    bool ReadyForMove();
    bool AllGearsResting() const;
    bool PlanMerge();
    bool PlanBuy();
    bool PlanBuy(SlaveGear& offer);
    bool PlanStart();
    void Drag(SlaveGear& gear, engine::Vec3 to);
    engine::Vec2 Screen(engine::Vec3 world) const;
    float DistanceToMainGear(engine::Vec3 p) const;
    bool OnField(const SlaveGear& gear) const;
    GearPlace* EmptyFieldPlace(bool nearest) const;
    SlaveGear* MergePartnerOnField(SlaveGear& dropped) const;

    engine::Engine& _engine;
    GameTrace* _trace;
    engine::ScriptedPointer _pointer;
    GameManager* _gameManager = nullptr;
    GearsFieldManager* _field = nullptr;
    GearsChoise* _offers = nullptr;
    DonutManager* _donuts = nullptr;
    int _quietFrames = 0;
    int _startTaps = 0;
    double _idleSeconds = 0;
    std::set<engine::ObjectId> _triedOffers;
    std::set<std::pair<engine::ObjectId, engine::ObjectId>> _triedMerges;
    Moves _moves;
};

}  // namespace game
