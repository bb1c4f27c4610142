// The physics debug renderer's operations: every one scales its vertices to
// pixels, hands them to the renderer as one flat-colour primitive per pass, adds
// the pass to the draw statistics and logs a GL error with the operation's name.
#include "GLES-Render/GLESDebugDraw.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

using namespace engine;

namespace {

constexpr int CIRCLE_SEGMENTS = 16;

// The 16 points of a circle, from angle 0 counter-clockwise.
void circlePoints(const b2Vec2& center, float radius, b2Vec2 (&out)[CIRCLE_SEGMENTS]) {
    // One step is 22.5 degrees. Angle 360 is left out because a line loop joins the last point
    // back to the first.
    const float step = 2.0f * b2_pi / CIRCLE_SEGMENTS;
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const float theta = step * float(i);
        out[i] = center + radius * b2Vec2(std::cos(theta), std::sin(theta));
    }
}

}  // namespace

void GLESDebugDraw::setTarget(Renderer* renderer, const AffineTransform& toScreen) {
    // The pointer is kept without ownership, so the renderer must outlive the draws or be replaced
    // by another setTarget call.
    renderer_ = renderer;
    toScreen_ = toScreen;
}

void GLESDebugDraw::draw(Primitive mode, const b2Vec2* vertices, size_t count, const b2Color& color,
                         bool fill, const char* operation, int line) {
    if (!vertices || count == 0) return;
    // The fallback is looked up at each draw, so drawing also works when setTarget was not called.
    Renderer& renderer = renderer_ ? *renderer_ : Director::instance().getRenderer();
    // Clearing keeps the vector's capacity, so repeated draws reuse the same memory.
    scratch_.clear();
    // The ratio is applied before the transform: at 32 pixels a metre, vertex (2, 1) becomes (64,
    // 32) and only then goes through toScreen_.
    for (size_t i = 0; i < count; ++i)
        scratch_.push_back(toScreen_.apply(Vec2{vertices[i].x * ratio, vertices[i].y * ratio}));
    // The alpha of the incoming colour is ignored. A fill of (0.8, 0.6, 0.4) is drawn as (0.4,
    // 0.3, 0.2) at alpha 0.5.
    const Color4F c = fill ? Color4F{color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.5f}
                           : Color4F{color.r, color.g, color.b, 1.0f};
    const unsigned error = renderer.drawPrimitive(mode, scratch_.data(), count, c);
    renderer.addStats(1, int(count));
    // The line number is the caller's, which tells the fill pass from the outline pass when both
    // carry the same operation name.
    if (error) logError("gl", "OpenGL error 0x%04X in %s %s %d", error, __FILE__, operation, line);
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    draw(Primitive::LineLoop, vertices, size_t(vertexCount), color, false, "DrawPolygon", __LINE__);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                     const b2Color& color) {
    // The fill goes first so the outline lies on top of it. A triangle fan from the first vertex
    // covers the shape because Box2D's polygons are convex. A box adds two primitives and eight
    // vertices to the statistics.
    draw(Primitive::TriangleFan, vertices, size_t(vertexCount), color, true, "DrawSolidPolygon",
         __LINE__);
    draw(Primitive::LineLoop, vertices, size_t(vertexCount), color, false, "DrawSolidPolygon",
         __LINE__);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 points[CIRCLE_SEGMENTS];
    circlePoints(center, radius, points);
    draw(Primitive::LineLoop, points, CIRCLE_SEGMENTS, color, false, "DrawCircle", __LINE__);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                    const b2Color& color) {
    b2Vec2 points[CIRCLE_SEGMENTS];
    circlePoints(center, radius, points);
    draw(Primitive::TriangleFan, points, CIRCLE_SEGMENTS, color, true, "DrawSolidCircle", __LINE__);
    draw(Primitive::LineLoop, points, CIRCLE_SEGMENTS, color, false, "DrawSolidCircle", __LINE__);
    // With a unit axis the line ends on the rim, and it makes the body's rotation visible. It is a
    // third primitive, and a GL error in it is logged as DrawSegment.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    const b2Vec2 points[2] = {p1, p2};
    draw(Primitive::Lines, points, 2, color, false, "DrawSegment", __LINE__);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    const float axisScale = 0.4f;
    // The length is in metres and is scaled in draw like any other vertex: at ratio 32 it comes to
    // 12.8 pixels.
    DrawSegment(xf.p, xf.p + axisScale * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + axisScale * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float, const b2Color& color) {
    draw(Primitive::Points, &p, 1, color, false, "DrawPoint", __LINE__);
}

void GLESDebugDraw::DrawString(int, int, const char*, ...) {}

void GLESDebugDraw::DrawAABB(b2AABB* aabb, const b2Color& color) {
    if (!aabb) return;
    // The corners run around the box from the lower left, so the loop follows its edges and does
    // not cross the diagonals.
    const b2Vec2 points[4] = {{aabb->lowerBound.x, aabb->lowerBound.y},
                              {aabb->upperBound.x, aabb->lowerBound.y},
                              {aabb->upperBound.x, aabb->upperBound.y},
                              {aabb->lowerBound.x, aabb->upperBound.y}};
    draw(Primitive::LineLoop, points, 4, color, false, "DrawAABB", __LINE__);
}
