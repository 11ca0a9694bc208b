// The units found by a search come back in order of rank, whatever order they were found in, across every
// word and group of words of ranks, and nothing is left over for the next search.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

#include "game/combat/RankOrder.h"

namespace {

using game::Neighbour;
using game::RankOrder;

struct Case {
    const char* name;
    std::size_t ranks;
    std::size_t found;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RankOrderTest : public ::testing::TestWithParam<Case> {};

// A neighbour that carries its rank, so the order handed over can be read back.
Neighbour Tagged(std::uint32_t rank) { return {nullptr, {static_cast<float>(rank), 0, 0}}; }

TEST_P(RankOrderTest, HandsOverInOrderOfRankAndStartsEmptyAgain) {
    const Case& c = GetParam();
    RankOrder order;
    order.Reset(c.ranks);
    std::mt19937 random(7);
    std::vector<std::uint32_t> all(c.ranks);
    for (std::uint32_t r = 0; r < c.ranks; ++r) all[r] = r;
    std::vector<Neighbour> out{Tagged(99999)};  // stale content is replaced
    for (int search = 0; search < 3; ++search) {
        std::shuffle(all.begin(), all.end(), random);
        std::vector<std::uint32_t> chosen(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.found));
        for (std::uint32_t r : chosen) order.Add(r, Tagged(r));
        EXPECT_EQ(order.size(), c.found);
        order.HandOver(out);
        std::sort(chosen.begin(), chosen.end());
        ASSERT_EQ(out.size(), chosen.size()) << "search " << search;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            ASSERT_EQ(out[i].at.x, static_cast<float>(chosen[i])) << "search " << search << ", place " << i;
        EXPECT_EQ(order.size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(RankOrder, RankOrderTest,
                         ::testing::Values(Case{"Nothing", 10, 0}, Case{"OneOfOne", 1, 1}, Case{"AllOfOneWord", 64, 64},
                                           Case{"WordEdges", 130, 3}, Case{"ScatteredInAGroup", 2000, 60},
                                           Case{"EveryRankOfAFullGroup", 4096, 4096}, Case{"AcrossGroups", 9000, 300},
                                           Case{"AllAcrossGroups", 4200, 4200}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last rank of a word and the first of the next, and the very last rank, alone.
TEST(RankOrder, RanksAtTheEdgesOfWordsAndGroups) {
    RankOrder order;
    order.Reset(8193);
    std::vector<std::uint32_t> edges{8192, 4096, 4095, 64, 63, 0};
    for (std::uint32_t r : edges) order.Add(r, Tagged(r));
    std::vector<Neighbour> out;
    order.HandOver(out);
    std::sort(edges.begin(), edges.end());
    ASSERT_EQ(out.size(), edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) EXPECT_EQ(out[i].at.x, static_cast<float>(edges[i]));
}

}  // namespace
