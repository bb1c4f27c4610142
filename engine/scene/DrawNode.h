// A node that draws line segments with a radius (the guide lines, debug shapes).
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    struct Segment {
        Vec2 from, to;
        float radius;
        Color4F color;
    };

    static DrawNode* create();
    /// Adds a segment from `from` to `to`, `radius` pixels thick on each side, with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    /// Removes everything drawn.
    void clear() { segments_.clear(); }
    const std::vector<Segment>& getSegments() const { return segments_; }

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    static constexpr int CAP = 6;  // triangles per round end

    DrawNode() = default;
    std::vector<Segment> segments_;
    std::vector<Vec2> scratch_;
    // The directions of the round ends' vertices for the last segment direction drawn.
    Vec2 capUnit_[2][CAP + 1];
    float capBase_ = 0;
    bool capValid_ = false;
};

}  // namespace engine
