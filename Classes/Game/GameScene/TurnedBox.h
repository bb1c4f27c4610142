// The test the hazards share for turned rectangles (glass panes, laser beams): a
// circle against a box turned clockwise about its centre, as nodes turn.
#pragma once

#include <cmath>

#include "engine/base/Types.h"
#include "engine/base/Units.h"
#include "engine/scene/Node.h"

/// A box of `size` centred at `centre` and turned `rotation` degrees clockwise, with
/// its turn worked out once for testing many circles (the beams, every frame).
struct TurnedBox {
    TurnedBox() = default;
    TurnedBox(engine::Vec2 centre, engine::Size size, float rotation)
        : centre(centre),
          box{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height} {
        const float radians = rotation * engine::RADIANS_PER_DEGREE;
        cosine = std::cos(radians);
        sine = std::sin(radians);
        const float c = std::fabs(cosine), s = std::fabs(sine);
        const float halfW = std::fabs(size.width) / 2, halfH = std::fabs(size.height) / 2;
        // NOTE: the slack is far above the rounding of the exact test, which alone
        // decides a circle within it; a box lies within a level, so its own
        // coordinates bound that rounding.
        const float slack = 1 + 1e-5f * (std::fabs(centre.x) + std::fabs(centre.y) + halfW + halfH);
        reachX = c * halfW + s * halfH + slack;
        reachY = s * halfW + c * halfH + slack;
    }
    /// True when the circle reaches the box; touching counts.
    bool meetsCircle(engine::Vec2 c, float radius) const {
        // A circle clear of the turned box's upright bounds cannot reach it.
        const float r = std::fabs(radius);
        if (std::fabs(c.x - centre.x) > reachX + r || std::fabs(c.y - centre.y) > reachY + r)
            return false;
        // Turning the point counter-clockwise by the box's clockwise turn undoes that turn.
        return box.intersectsCircle(c.rotatedAround(centre, cosine, sine), radius);
    }

    engine::Vec2 centre;
    engine::Rect box;
    float cosine = 1, sine = 0;
    /// Half the width and height of the turned box's upright bounds, with some slack.
    float reachX = 0, reachY = 0;
};

/// True when the circle reaches the box of `size` centred at `boxCentre` and turned
/// `rotation` degrees clockwise; touching counts.
inline bool circleMeetsTurnedBox(engine::Vec2 centre, float radius, engine::Vec2 boxCentre,
                                 engine::Size size, float rotation) {
    return TurnedBox(boxCentre, size, rotation).meetsCircle(centre, radius);
}

/// The rectangle a pane shows, its picture scaled to the map rectangle, before its tilt.
inline engine::Size shownSize(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return {s.width * std::abs(node.getScaleX()), s.height * std::abs(node.getScaleY())};
}
