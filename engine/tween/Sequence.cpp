/*
 * Passes each builder call on to the core behind the handle. The core is looked up again on every
 * call; without one the call does nothing, and either way the handle is returned so that calls
 * chain. The core's answer is dropped, so a caller does not learn here that a member was refused.
 */
#include "engine/tween/Sequence.h"

#include <memory>
#include <utility>

#include "engine/tween/SequenceCore.h"

namespace engine {

namespace {
// Null when Core() gives nothing or gives a tween that is not a sequence, which is why each caller
// tests it.
std::shared_ptr<detail::SequenceCore> Timeline(const Sequence& sequence) {
    return std::dynamic_pointer_cast<detail::SequenceCore>(sequence.Core());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (auto timeline = Timeline(*this)) timeline->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto timeline = Timeline(*this)) timeline->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (auto timeline = Timeline(*this)) timeline->Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto timeline = Timeline(*this)) timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto timeline = Timeline(*this)) timeline->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto timeline = Timeline(*this)) timeline->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto timeline = Timeline(*this)) timeline->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
