// Box2D ray-cast callback that keeps the closest fixture along the ray: the
// guide lines and the laser beams both aim with it.
#pragma once

#include <box2d/box2d.h>

class RayCastClosestCallback : public b2RayCastCallback {
public:
    RayCastClosestCallback() = default;
    ~RayCastClosestCallback() override = default;

    /// Keeps this hit and clips the ray at it, so the last report is the closest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override;

    bool hit = false;
    /// The hit point, in metres.
    b2Vec2 point{0, 0};
    /// The surface normal at `point`.
    b2Vec2 normal{0, 0};
};
