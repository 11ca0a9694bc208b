#pragma once
// The most waves any battle on this save has reached, kept in the save.
namespace game {

class BestWaves {
public:
    static constexpr const char* kKey = "best_waves";
    // More than any battle reaches, and what the lobby's line has room for: a damaged or edited save
    // showing "Best: 2147483647 waves" reads this instead.
    static constexpr int kMaxShown = 99999;

    // 0 when no battle has ended yet (or the stored value is damaged).
    static int Get();
    // Keeps `waves` if it beats the record; true when it did (a new best).
    static bool Record(int waves);
};

}  // namespace game
