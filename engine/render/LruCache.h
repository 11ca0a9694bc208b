#pragma once
// A map of at most `capacity` entries that drops the least recently used one when full. The draw caches
// use it so labels that change every frame (counters) cannot grow memory without bound.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
  public:
    explicit LruCache(std::size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {}

    // The value for the key, marked as most recently used; nullptr when absent.
    Value* Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }

    // The value for the key, leaving the order alone; nullptr when absent.
    const Value* Peek(const Key& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }

    // Stores the value (replacing an old one under the same key), evicting the oldest entry when full.
    Value& Insert(const Key& key, Value value) {
        if (auto it = _index.find(key); it != _index.end()) {
            it->second->second = std::move(value);
            _order.splice(_order.begin(), _order, it->second);
            return it->second->second;
        }
        if (_order.size() == _capacity) {
            _index.erase(_order.back().first);
            _order.pop_back();
        }
        _order.emplace_front(key, std::move(value));
        _index.emplace(key, _order.begin());
        return _order.front().second;
    }

    // Removes the key's entry; false when there was none.
    bool Erase(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _order.erase(it->second);
        _index.erase(it);
        return true;
    }

    void Clear() {
        _index.clear();
        _order.clear();
    }

    // The least recently used value; nullptr when empty.
    const Value* Oldest() const { return _order.empty() ? nullptr : &_order.back().second; }
    void DropOldest() {
        if (_order.empty()) return;
        _index.erase(_order.back().first);
        _order.pop_back();
    }

    // Calls fn(key, value) for every entry, most recent first.
    template <class Fn>
    void ForEach(Fn fn) const {
        for (const Entry& e : _order) fn(e.first, e.second);
    }

    std::size_t size() const { return _order.size(); }
    std::size_t capacity() const { return _capacity; }

  private:
    using Entry = std::pair<Key, Value>;
    std::size_t _capacity;
    std::list<Entry> _order;  // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> _index;
};

}  // namespace engine
