#pragma once
// The climb through the office building, kept in the save: the highest floor any battle has reached
// ("current_floor_id", never lowered) and the floor the player chose to begin the next battle on.
#include <cstdint>

namespace game {

class FloorProgress {
public:
    static constexpr const char* kReachedKey = "current_floor_id";
    static constexpr const char* kChosenKey = "chosen_floor_id";

    // At least 1: a damaged or missing value reads as the first floor.
    static std::int32_t Reached();
    // Keeps `floor` when it is above the stored one; true when it was.
    static bool Reach(std::int32_t floor);
    // The chosen floor, within 1 and the highest reached, whatever the save holds.
    static std::int32_t Chosen();
    // Stores the choice limited to 1 and the highest reached; returns what was stored.
    static std::int32_t Choose(std::int32_t floor);
    // 1..Reached(): below 1 becomes 1, above the highest becomes the highest.
    static std::int32_t Limited(std::int32_t floor);
};

}  // namespace game
