// The test the hazards share for turned rectangles (glass panes, laser beams): a
// circle against a box turned clockwise about its centre, as nodes turn.
#pragma once

#include <cmath>

#include "engine/base/Types.h"
#include "engine/base/Units.h"
#include "engine/scene/Node.h"

/// True when the circle reaches the box of `size` centred at `boxCentre` and turned
/// `rotation` degrees clockwise; touching counts.
inline bool circleMeetsTurnedBox(engine::Vec2 centre, float radius, engine::Vec2 boxCentre,
                                 engine::Size size, float rotation) {
    // Turning the point counter-clockwise by the box's clockwise turn undoes that turn.
    const engine::Vec2 p = centre.rotatedAround(boxCentre, rotation * engine::RADIANS_PER_DEGREE);
    const engine::Rect box{boxCentre.x - size.width / 2, boxCentre.y - size.height / 2, size.width,
                           size.height};
    return box.intersectsCircle(p, radius);
}

/// The rectangle a pane shows, its picture scaled to the map rectangle, before its tilt.
inline engine::Size shownSize(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return {s.width * std::abs(node.getScaleX()), s.height * std::abs(node.getScaleY())};
}
