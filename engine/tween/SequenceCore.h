#pragma once
// A timeline of tweens and callbacks played as one tween. Members are placed while the sequence is being
// built (before it first runs) and are driven by it from then on: moving forward walks them in timeline
// order, moving backward (yoyo, rewinds) in reverse, so members on the same value hand over in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // Members can be added until the sequence first runs, and never to a sequence that is itself a member.
    bool Editable() const { return !started() && !nested(); }
    // Each returns false (changing nothing) when the sequence is not editable or the member unusable.
    bool Append(const std::shared_ptr<TweenCore>& member);
    // At the start of the member placed last.
    bool Join(const std::shared_ptr<TweenCore>& member);
    bool Insert(double at, const std::shared_ptr<TweenCore>& member);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) {
        return InsertCallback(_duration, std::move(callback));
    }

    // Its own target, or the target of any member: killing a target stops the sequences animating it.
    bool HasTarget(const void* target) const override;

protected:
    void Capture() override;
    void ApplyCycle(std::int64_t cycle, float t, bool fire) override;
    void ResetToStart() override;

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        std::function<void()> callback;
        double shown;          // member time last shown, or kUnshown before the member's place
        bool reached = false;  // for callbacks: the playhead is at or past it
    };
    static constexpr double kUnshown = -1.0;

    bool CanTake(const std::shared_ptr<TweenCore>& member) const;
    void Place(double at, const std::shared_ptr<TweenCore>& member);
    // Moves the playhead within the current cycle; false when a callback interrupted this sequence.
    bool MoveTo(double position, bool fire, std::uint64_t myStamp);
    bool Drive(Entry& entry, double position, bool fire);
    void RewindMembers();
    bool Backwards(std::int64_t cycle) const { return _loopType == LoopType::Yoyo && cycle % 2 == 1; }
    double CycleStart(std::int64_t cycle) const { return Backwards(cycle) ? _duration : 0.0; }
    double CycleEnd(std::int64_t cycle) const { return Backwards(cycle) ? 0.0 : _duration; }

    std::vector<Entry> _entries;  // ordered by place, ties in the order they were added
    double _lastPlaced = 0;
    double _position = 0;
    std::int64_t _cycle = 0;
};

}  // namespace engine::detail
