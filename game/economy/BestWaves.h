#pragma once
// The most waves any battle on this save has reached, kept in the save.
namespace game {

class BestWaves {
public:
    static constexpr const char* kKey = "best_waves";

    // 0 when no battle has ended yet (or the stored value is damaged).
    static int Get();
    // Keeps `waves` if it beats the record; true when it did (a new best).
    static bool Record(int waves);
};

}  // namespace game
