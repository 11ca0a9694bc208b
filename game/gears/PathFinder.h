#pragma once
// The shortest chain of meshed gears between two driven gears, by breadth-first search over the
// neighbour lists.
#include <optional>
#include <unordered_map>
#include <vector>

namespace game {

class SlaveGear;

class PathFinder {
public:
    using Path = std::vector<SlaveGear*>;
    using CameFrom = std::unordered_map<const SlaveGear*, SlaveGear*>;

    // From start to target, both included; nullopt when they do not mesh through any chain.
    static std::optional<Path> FindShortestPath(SlaveGear* start, SlaveGear* target);
    static Path ReconstructPath(const CameFrom& cameFrom, SlaveGear* start, SlaveGear* target);
};

}  // namespace game
