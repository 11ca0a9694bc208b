#pragma once
// Multicast event. An invocation calls the listeners that were registered when it began, in the order they
// were added; adding or removing a listener during an invocation takes effect from the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
    struct Slot {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State {
        std::vector<Slot> slots;
        ListenerId next = 1;
    };

public:
    class Subscription;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId Add(std::function<void(Args...)> fn) {
        ListenerId id = _state->next++;
        _state->slots.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return id;
    }

    bool Remove(ListenerId id) {
        auto& s = _state->slots;
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (it->id == id) {
                s.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { _state->slots.clear(); }
    std::size_t ListenerCount() const { return _state->slots.size(); }

    void Invoke(Args... args) const {
        if (_state->slots.empty()) return;
        // The snapshot keeps both the list and each callable alive through listener edits.
        auto snapshot = _state->slots;
        for (auto& slot : snapshot) (*slot.fn)(args...);
    }

    // Adds a listener that is removed when the returned subscription resets or dies; safe even when the
    // event dies first.
    Subscription Subscribe(std::function<void(Args...)> fn) { return Subscription(_state, Add(std::move(fn))); }

    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> state, ListenerId id) : _state(std::move(state)), _id(id) {}
        Subscription(Subscription&& o) noexcept : _state(std::move(o._state)), _id(o._id) { o._id = 0; }
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Reset();
                _state = std::move(o._state);
                _id = o._id;
                o._id = 0;
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto s = _state.lock(); s && _id != 0) {
                auto& slots = s->slots;
                for (auto it = slots.begin(); it != slots.end(); ++it) {
                    if (it->id == _id) {
                        slots.erase(it);
                        break;
                    }
                }
            }
            _state.reset();
            _id = 0;
        }
        bool Active() const { return _id != 0 && !_state.expired(); }

    private:
        std::weak_ptr<State> _state;
        ListenerId _id = 0;
    };

private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
