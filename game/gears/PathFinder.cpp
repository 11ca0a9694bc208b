/*
 * Spreads out from one gear through the neighbour lists, noting for each gear reached which one
 * led to it, then walks those notes back from the target to build the path.
 */
#include "game/gears/PathFinder.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "game/gears/SlaveGear.h"

namespace game {

std::optional<PathFinder::Path> PathFinder::FindShortestPath(SlaveGear* start, SlaveGear* target) {
    if (!start || !target) return std::nullopt;
    if (start == target) return Path{start};
    std::deque<SlaveGear*> queue{start};
    std::unordered_set<const SlaveGear*> seen{start};
    CameFrom cameFrom;
    while (!queue.empty()) {
        SlaveGear* gear = queue.front();
        queue.pop_front();
        for (SlaveGear* next : gear->NearSlavesGears()) {
            // Marking a gear as it is queued keeps its first predecessor, which lies on a shortest
            // chain, and lets the search end on loops of gears.
            if (!seen.insert(next).second) continue;
            cameFrom[next] = gear;
            if (next == target) return ReconstructPath(cameFrom, start, target);
            queue.push_back(next);
        }
    }
    return std::nullopt;
}

PathFinder::Path PathFinder::ReconstructPath(const CameFrom& cameFrom, SlaveGear* start, SlaveGear* target) {
    Path path;
    SlaveGear* at = target;
    while (at && at != start) {
        path.push_back(at);
        auto it = cameFrom.find(at);
        at = it == cameFrom.end() ? nullptr : it->second;
    }
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace game
