#pragma once
// A tween of a value read and written through two functions: from the start value (read when the tween
// first runs, unless a From was given) to the end value.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

template <TweenValue T>
class ValueTween : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : Tweener(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

    // Shows the given start value at once, like tween libraries do, and starts from it later.
    bool SetFrom(const TweenFrom& from) override {
        const T* value = std::get_if<T>(&from);
        if (!value) return false;
        _start = *value;
        _hasFrom = true;
        if (Alive()) Write(*value);
        return true;
    }
    void SetRelative(bool relative) override { _relative = relative; }

protected:
    void Capture() override {
        if (!_hasFrom && _get) _start = _get();
        _change = _relative ? _end : ChangeBetween(_start, _end);
        _final = _relative ? Add(_start, _end) : _end;
    }
    void ApplyValue(std::int64_t cycles, float eased) override { Write(ValueAt(cycles, eased)); }
    void ResetToStart() override { Write(ValueAt(0, 0.0f)); }

    virtual T ChangeBetween(T from, T to) const { return Sub(to, from); }
    // Ends exactly on the end value rather than on start + change, which can differ in the last bit.
    virtual T ValueAt(std::int64_t cycles, float eased) const {
        T done = Scale(_change, static_cast<float>(cycles));
        if (eased == 1.0f) return Add(_final, done);
        return Add(Add(_start, done), Scale(_change, eased));
    }
    void Write(T value) {
        if (_set) _set(value);
    }

    T start() const { return _start; }

private:
    Getter _get;
    Setter _set;
    T _end;
    T _start{};
    T _change{};
    T _final{};
    bool _hasFrom = false;
    bool _relative = false;
};

// Angles that turn the shortest way, per angle; they still end exactly on the angles asked for.
template <TweenValue T>
class ShortestAngleTween : public ValueTween<T> {
public:
    using ValueTween<T>::ValueTween;

protected:
    T ChangeBetween(T from, T to) const override { return ShortestTurn(from, to); }
};

}  // namespace engine::detail
