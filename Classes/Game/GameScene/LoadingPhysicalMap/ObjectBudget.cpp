// The caps on what one level map may make; see ObjectBudget.h.
#include "Game/GameScene/LoadingPhysicalMap/ObjectBudget.h"

#include <algorithm>

namespace {

/// Refused objects a line names before "...".
constexpr size_t NAMED = 5;

// Whether two boxes share more than a pixel each way: bodies laid edge to edge do not
// count, bodies piled on one another do.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 1 &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 1;
}

std::string line(size_t count, const std::vector<size_t>& first, const std::string& why) {
    std::string objects;
    for (size_t i : first) objects += (objects.empty() ? "" : ", ") + std::to_string(i);
    if (count > first.size()) objects += ", ...";
    return std::to_string(count) + " object(s) (" + objects + ") " + why + "; refused";
}

}  // namespace

void ObjectBudget::Refused::add(size_t index) {
    ++count;
    if (first.size() < NAMED) first.push_back(index);
}

bool ObjectBudget::admit(size_t index, bool dynamic, bool explosive, const engine::Rect& box,
                         bool overlapping) {
    if (explosive && explosives_ >= MAX_EXPLOSIVES) {
        pastExplosives_.add(index);
        return false;
    }
    if (dynamic && dynamic_ >= MAX_DYNAMIC_BODIES) {
        pastDynamic_.add(index);
        return false;
    }
    if (dynamic && overlapping) {
        // NOTE: bodies piled on one another cost Box2D a contact per pair each step.
        const auto met = std::count_if(boxes_.begin(), boxes_.end(),
                                       [&](const engine::Rect& b) { return overlap(b, box); });
        if (size_t(met) > MAX_OVERLAPS) {
            overlapping_.add(index);
            return false;
        }
        boxes_.push_back(box);
    }
    explosives_ += explosive;
    dynamic_ += dynamic;
    return true;
}

std::vector<std::string> ObjectBudget::refusals() const {
    std::vector<std::string> lines;
    if (pastDynamic_.count)
        lines.push_back(
            line(pastDynamic_.count, pastDynamic_.first,
                 "past the cap of " + std::to_string(MAX_DYNAMIC_BODIES) + " moving bodies"));
    if (pastExplosives_.count)
        lines.push_back(
            line(pastExplosives_.count, pastExplosives_.first,
                 "past the cap of " + std::to_string(MAX_EXPLOSIVES) + " bombs and fire crackers"));
    if (overlapping_.count)
        lines.push_back(line(overlapping_.count, overlapping_.first,
                             "each overlapping more than " + std::to_string(MAX_OVERLAPS) +
                                 " moving bodies made before"));
    return lines;
}
