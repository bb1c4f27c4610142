// A node that draws line segments with a radius (the guide lines, debug shapes).
#include "engine/scene/DrawNode.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createWith(new (std::nothrow) DrawNode(), [](DrawNode* d) { return d->init(); });
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    segments_.push_back({from, to, radius, color});
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    std::vector<Vec2>& tris = scratch_;  // kept from frame to frame: no allocation
    for (const auto& s : segments_) {
        tris.clear();
        Vec2 dir = (s.to - s.from).normalized();
        if (dir == Vec2{}) dir = {1, 0};
        Vec2 n{-dir.y * s.radius, dir.x * s.radius};
        Vec2 p0 = s.from + n, p1 = s.from - n, p2 = s.to + n, p3 = s.to - n;
        tris.insert(tris.end(), {p0, p1, p2, p2, p1, p3});
        // Half discs at both ends.
        float base = std::atan2(n.y, n.x);
        // NOTE: the guide lines are dashes of one direction; the cap's directions are
        // worked out again only when the direction changes (the same values either way).
        if (!capValid_ || base != capBase_) {
            for (int end = 0; end < 2; ++end) {
                float start = end ? base - float(M_PI) : base;
                for (int i = 0; i <= CAP; ++i) {
                    float a = start + float(M_PI) * i / CAP;
                    capUnit_[end][i] = {std::cos(a), std::sin(a)};
                }
            }
            capBase_ = base;
            capValid_ = true;
        }
        for (int end = 0; end < 2; ++end) {
            Vec2 centre = end ? s.to : s.from;
            for (int i = 0; i < CAP; ++i) {
                tris.push_back(centre);
                tris.push_back(centre + capUnit_[end][i] * s.radius);
                tris.push_back(centre + capUnit_[end][i + 1] * s.radius);
            }
        }
        for (auto& p : tris) p = world.apply(p);
        Color4F colour = s.color;
        colour.a *= opacity;
        renderer.drawTriangles(tris.data(), tris.size(), colour);
    }
}

}  // namespace engine
