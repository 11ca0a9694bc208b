/*
 * Builds the four clips of a figure in code and joins them in a controller driven by the Walk,
 * Attack and Win parameters. Each clip carries sprite keys plus curves for height, sideways shift
 * and tilt, and Attack also carries the event that times the blow. Make returns a new controller
 * each time, with the rest height built into its curves.
 */
#include "game/combat/UnitAnimations.h"

#include <memory>

#include "game/combat/AnimEvents.h"

namespace game {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

namespace {

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, engine::SpritePtr first,
                                    engine::SpritePtr second = nullptr) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    engine::SpriteTrack track{"", {{0, first}}};
    // The second sprite takes over at half length; when it is the same as the first, one key is
    // enough.
    if (second && second != first) track.keys.push_back({length * 0.5f, second});
    clip->spriteTracks.push_back(track);
    return clip;
}

}  // namespace

engine::AnimatorControllerPtr UnitAnimations::Make(const UnitFigureSprites& sprites, const UnitAnimationTiming& t,
                                                   float restY) {
    auto idle = Clip("Idle", t.idleCycle, true, sprites.idle);
    // The single-key curves hold shift and tilt at 0, so the lunge or lean of another clip does
    // not linger in Idle.
    idle->curves = {{"", AnimatedProperty::LocalPositionY, {{0, restY}, {t.idleCycle * 0.5f, restY + 0.015f}, {t.idleCycle, restY}}},
                    {"", AnimatedProperty::LocalPositionX, {{0, 0}}},
                    {"", AnimatedProperty::LocalRotationZ, {{0, 0}}}};

    auto walk = Clip("Walk", t.walkCycle, true, sprites.idle, sprites.walk);
    // A cycle is two steps: at 0.5 s, q is 0.125, so the bob peaks at 0.125 and 0.375 s, with the
    // tilt at −5 and then +5 degrees.
    float q = t.walkCycle * 0.25f;
    walk->curves = {{"", AnimatedProperty::LocalPositionY,
                     {{0, restY}, {q, restY + t.walkBob}, {2 * q, restY}, {3 * q, restY + t.walkBob}, {4 * q, restY}}},
                    {"", AnimatedProperty::LocalRotationZ, {{0, 0}, {q, -t.walkTilt}, {3 * q, t.walkTilt}, {4 * q, 0}}},
                    {"", AnimatedProperty::LocalPositionX, {{0, 0}}}};

    auto attack = Clip("Attack", t.attackLength, false, sprites.attack);
    attack->curves = {{"", AnimatedProperty::LocalPositionX,
                       {{0, 0}, {t.attackBlowAt, t.attackLunge}, {t.attackLength, 0}}},
                      {"", AnimatedProperty::LocalRotationZ, {{0, 0}, {t.attackBlowAt, -8}, {t.attackLength, 0}}},
                      {"", AnimatedProperty::LocalPositionY, {{0, restY}}}};
    // Shares its time with the peak of the lunge, so the blow lands when the figure is furthest
    // forward.
    attack->events = {{t.attackBlowAt, AnimEvents::kAttackFunction}};

    auto win = Clip("Win", t.winCycle, true, sprites.win);
    win->curves = {{"", AnimatedProperty::LocalPositionY, {{0, restY}, {t.winCycle * 0.5f, restY + t.winHop}, {t.winCycle, restY}}},
                   {"", AnimatedProperty::LocalPositionX, {{0, 0}}},
                   {"", AnimatedProperty::LocalRotationZ, {{0, 0}}}};

    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Walk", AnimatorParameterType::Bool},
                     {"Attack", AnimatorParameterType::Trigger},
                     {"Win", AnimatorParameterType::Bool}};
    c->states = {{"Idle", idle}, {"Walk", walk}, {"Attack", attack}, {"Win", win}};
    // Win is a bool that stays set, so a transition to itself could keep restarting the clip.
    engine::AnimatorTransition toWin{"", "Win", {{"Win", AnimatorConditionMode::If}}};
    toWin.canTransitionToSelf = false;
    c->transitions = {
        toWin,
        {"", "Attack", {{"Attack", AnimatorConditionMode::If}}},
        {"Idle", "Walk", {{"Walk", AnimatorConditionMode::If}}},
        {"Walk", "Idle", {{"Walk", AnimatorConditionMode::IfNot}}},
        {"Attack", "Walk", {{"Walk", AnimatorConditionMode::If}}, true, 1.0f},
        {"Attack", "Idle", {{"Walk", AnimatorConditionMode::IfNot}}, true, 1.0f},
    };
    return c;
}

}  // namespace game
