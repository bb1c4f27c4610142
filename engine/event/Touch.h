// The single touch: where it is, where it was at the last report, where it began.
#pragma once

#include "engine/base/Types.h"

namespace engine {

class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    /// Movement since the previous report.
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(Vec2 p) { location_ = previous_ = start_ = p; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    Vec2 location_, previous_, start_;
};

/// What a listener is handed with a touch or key; unused by the game beyond passing it on.
class Event {};

}  // namespace engine
