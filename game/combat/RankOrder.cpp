#include "game/combat/RankOrder.h"

#include <bit>

namespace game {

void RankOrder::Reset(std::size_t ranks) {
    std::size_t words = (ranks + kWordBits - 1) / kWordBits;
    std::size_t groups = (words + kWordBits - 1) / kWordBits;
    _groups.assign(groups == 0 ? 1 : groups, 0);
    _bits.assign(_groups.size() * kWordBits + 1, 0);
    _byRank.resize(ranks);
    _count = 0;
}

void RankOrder::HandOver(std::vector<Neighbour>& out) {
    out.resize(_count);
    _count = 0;
    if (out.empty()) return;
    std::size_t group = 0;
    unsigned long long pending = _groups[0];  // words of this group not yet taken
    _groups[0] = 0;
    auto reachNextGroup = [&] {
        while (pending == 0 && group + 1 < _groups.size()) {
            pending = _groups[++group];
            _groups[group] = 0;
        }
    };
    reachNextGroup();
    std::size_t word = group * kWordBits + static_cast<std::size_t>(std::countr_zero(pending));
    pending &= pending - 1;
    unsigned long long left = _bits[word];
    _bits[word] = 0;
    for (Neighbour& next : out) {
        next = _byRank[word * kWordBits + static_cast<std::size_t>(std::countr_zero(left))];
        left &= left - 1;
        reachNextGroup();
        // Once this word is spent, take the next one, without a branch: which word runs out when is a coin
        // toss the processor would often guess wrong. Past the last word this reads the empty one.
        const unsigned long long spent = 0ULL - static_cast<unsigned long long>(left == 0);
        const std::size_t following = group * kWordBits + static_cast<std::size_t>(std::countr_zero(pending));
        const unsigned long long taken = _bits[following];
        _bits[following] = taken & ~spent;
        word ^= (word ^ following) & static_cast<std::size_t>(spent);
        left |= taken & spent;
        pending &= (pending - 1) | ~spent;
    }
}

}  // namespace game
