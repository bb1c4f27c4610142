// What one level map may make, so that its worst case still plays near real time:
// a map may hold 1,000 objects, but 900 bodies at one point took 4 s a frame and 900
// bombs 11.6 s. The walk asks before it makes each moving body or explosive; what
// passes a cap is refused, and each cap says so in one line for the map.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class ObjectBudget {
public:
    /// Moving bodies a map may make (oranges, loose objects, bombs, the car and its
    /// wheels, glass shards once their pane breaks).
    static constexpr size_t MAX_DYNAMIC_BODIES = 256;
    /// Bombs and fire crackers, loose or fixed.
    static constexpr size_t MAX_EXPLOSIVES = 64;
    /// A moving body may overlap at most this many moving bodies made before it.
    static constexpr size_t MAX_OVERLAPS = 4;

    /// Whether object `index`, moving or not, an explosive or not, drawn over `box`, may
    /// be made; it is counted when it may. `overlapping` is false for bodies that pass
    /// through each other (glass shards).
    bool admit(size_t index, bool dynamic, bool explosive, const engine::Rect& box,
               bool overlapping = true);
    /// One line per cap that refused objects ("...; refused"), empty when none did.
    std::vector<std::string> refusals() const;

private:
    struct Refused {
        size_t count = 0;
        std::vector<size_t> first;  // the first few indices, for the line
        void add(size_t index);
    };
    size_t dynamic_ = 0, explosives_ = 0;
    std::vector<engine::Rect> boxes_;
    Refused pastDynamic_, pastExplosives_, overlapping_;
};
