/*
 * Plays members from a list sorted by place under one playhead. ApplyCycle turns a cycle and its
 * progress into a position, MoveTo walks the entries to it, and Drive shows each member at its own
 * local time. User callbacks can run during the walk, so ApplyCycle takes the stamp first and the
 * steps after it stop once Interrupted reports a change or a member turns out killed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

namespace {
// Positions come from summed float frame times: a member placed at 0.5 starts at 0.4999999 all the same.
constexpr double kPlaceTolerance = 1e-6;
}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.0f, Ease::Linear) {}

bool SequenceCore::CanTake(const std::shared_ptr<TweenCore>& member) const {
    return Editable() && member && member.get() != this && !member->nested() && !member->killed();
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& member) {
    member->Adopt();
    // upper_bound lands behind entries at the same place, which keeps ties in the order they were
    // added.
    auto after = std::upper_bound(_entries.begin(), _entries.end(), at,
                                  [](double place, const Entry& e) { return place < e.at; });
    _entries.insert(after, Entry{at, member, nullptr, kUnshown});
    _lastPlaced = at;
    // Joining a member of span 3 to one of span 2 at 0 makes the duration 3: the next Append lands
    // at 3, another Join still at 0.
    _duration = std::max(_duration, at + member->Span());
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& member) {
    if (!CanTake(member)) return false;
    Place(_duration, member);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& member) {
    if (!CanTake(member)) return false;
    Place(_lastPlaced, member);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& member) {
    if (!CanTake(member)) return false;
    Place(std::max(0.0, at), member);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable() || seconds <= 0) return false;
    // _lastPlaced stays put, so a Join after an interval still starts with the last member, before
    // the gap.
    _duration += seconds;
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable() || seconds <= 0) return false;
    // Shifting all entries equally keeps the list sorted; _lastPlaced moves along so that Join
    // still finds its member.
    for (Entry& e : _entries) e.at += seconds;
    _lastPlaced += seconds;
    _duration += seconds;
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable() || !callback) return false;
    at = std::max(0.0, at);
    auto after = std::upper_bound(_entries.begin(), _entries.end(), at,
                                  [](double place, const Entry& e) { return place < e.at; });
    _entries.insert(after, Entry{at, nullptr, std::move(callback), kUnshown});
    // A callback past the end lengthens the timeline, but it does not become the place Join uses.
    _duration = std::max(_duration, at);
    return true;
}

bool SequenceCore::HasTarget(const void* target) const {
    if (TweenCore::HasTarget(target)) return true;
    // The call is virtual, so a nested sequence searches its own members in turn.
    return std::any_of(_entries.begin(), _entries.end(),
                       [target](const Entry& e) { return e.tween && e.tween->HasTarget(target); });
}

void SequenceCore::Capture() {
    _position = 0;
    _cycle = 0;
}

void SequenceCore::ApplyCycle(std::int64_t cycle, float t, bool fire) {
    const std::uint64_t myStamp = stamp();
    if (cycle != _cycle) {
        const bool forward = cycle > _cycle;
        // Leave the old cycle where it is left in this direction, so its members end properly.
        if (!MoveTo(forward ? CycleEnd(_cycle) : CycleStart(_cycle), fire, myStamp)) return;
        // A forward restart puts the members back to unstarted. Otherwise the playhead moves
        // without firing to where the new cycle begins; for yoyo going from cycle 0 to 1 that is
        // where it already stands, the end of the timeline. Cycles skipped in between are not
        // played.
        if (forward && _loopType != LoopType::Yoyo) {
            RewindMembers();
            if (Interrupted(myStamp)) return;
        } else if (!MoveTo(forward ? CycleStart(cycle) : CycleEnd(cycle), false, myStamp)) {
            return;
        }
        _cycle = cycle;
    }
    // On a backward yoyo cycle of a 4-second linear sequence, t = 0.25 becomes 0.75 and the
    // playhead stands at 3.
    float eased = EaseValue(_ease, Backwards(cycle) ? 1.0f - t : t);
    // An ease that overshoots can take the position outside the timeline; Drive clamps each
    // member's time to its span.
    MoveTo(_duration * eased, fire, myStamp);
}

bool SequenceCore::MoveTo(double position, bool fire, std::uint64_t myStamp) {
    const bool forward = position >= _position;
    const std::size_t count = _entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = forward ? k : count - 1 - k;
        if (!Drive(_entries[i], position, fire) || Interrupted(myStamp)) return false;
    }
    // Reached only by a complete walk; one cut short leaves the old position.
    _position = position;
    return true;
}

bool SequenceCore::Drive(Entry& entry, double position, bool fire) {
    const bool reached = position + kPlaceTolerance >= entry.at;
    if (!entry.tween) {
        // Fires only on the step from not reached to reached. Moving back lowers the flag
        // silently, so the next forward pass fires again.
        const bool crossed = reached && !entry.reached;
        entry.reached = reached;
        if (crossed && fire) Invoke(entry.callback);
        return true;
    }
    // Held here: the member's callbacks may drop the last handle to it.
    std::shared_ptr<TweenCore> member = entry.tween;
    if (!reached) {
        if (entry.shown != kUnshown) {
            entry.shown = kUnshown;
            member->Unstart();
        }
    } else {
        double local = std::clamp(position - entry.at, 0.0, member->Span());
        // A member that is over stays clamped at its span, so it is not driven again each frame:
        // placed at 1 with span 2, it shows 2 at position 3 and is skipped at 4.
        if (local == entry.shown) return true;
        entry.shown = local;
        member->Goto(local, fire);
    }
    if (member->killed()) {
        // What it animated is gone: the whole sequence ends silently rather than call back into it.
        MarkKilled();
        return false;
    }
    return true;
}

void SequenceCore::RewindMembers() {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        // Lowered so that callbacks fire again in the next cycle.
        it->reached = false;
        if (!it->tween || it->shown == kUnshown) continue;
        it->shown = kUnshown;
        std::shared_ptr<TweenCore> member = it->tween;
        member->Unstart();
        if (member->killed()) {
            MarkKilled();
            return;
        }
    }
    _position = 0;
}

void SequenceCore::ResetToStart() {
    RewindMembers();
    _cycle = 0;
}

}  // namespace engine::detail
