#pragma once
// Gathers the few units a search finds, each under its rank (its place in the order of enabling), and hands
// them over in that order without a sort: a bit per rank, and a bit per word of them that is not empty, are
// read in order.
#include <cstdint>
#include <vector>

#include "game/combat/LaneSearch.h"

namespace game {

class RankOrder {
public:
    // Ranks 0 to ranks − 1 may be added from now on.
    void Reset(std::size_t ranks);
    // Each rank at most once between two hand-overs.
    void Add(std::uint32_t rank, const Neighbour& found) {
        std::size_t word = rank / kWordBits;
        _bits[word] |= 1ULL << (rank % kWordBits);
        _groups[word / kWordBits] |= 1ULL << (word % kWordBits);
        _byRank[rank] = found;
        ++_count;
    }
    std::size_t size() const { return _count; }
    // Replaces out with what was added, in order of rank, and starts empty again.
    void HandOver(std::vector<Neighbour>& out);

private:
    static constexpr std::size_t kWordBits = 64;
    std::vector<unsigned long long> _bits;    // one word past the last, always empty, to read past the end
    std::vector<unsigned long long> _groups;  // bit w of group g: word 64g + w holds a rank
    std::vector<Neighbour> _byRank;
    std::size_t _count = 0;
};

}  // namespace game
