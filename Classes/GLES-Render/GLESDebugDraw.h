// The physics debug renderer: Box2D calls it to draw the world's shapes and
// joints as coloured outlines at the world scale. It draws through the engine
// renderer's flat-colour primitives and adds what it draws to the renderer's
// statistics, so a headless run with the null renderer can check it too.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

class GLESDebugDraw : public b2Draw {
public:
    /// A renderer at 1 pixel a metre.
    GLESDebugDraw() = default;
    /// A renderer at `ratio` pixels a metre.
    explicit GLESDebugDraw(float ratio) : ratio(ratio) {}
    ~GLESDebugDraw() override = default;

    /// A line loop through the vertices.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// A half-colour fill at alpha 0.5 under a full-colour outline.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// A 16-point line loop.
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    /// A filled 16-point circle with its outline and the radius along `axis`.
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    /// One line.
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    /// The transform's x axis in red and y axis in green, 0.4 m long.
    void DrawTransform(const b2Transform& xf) override;
    /// One point; `size` is not applied.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    /// Draws nothing: the debug view shows no text (Box2D 2.4 no longer asks for it).
    void DrawString(int x, int y, const char* format, ...);
    /// The outline of an axis-aligned box (Box2D 2.4 no longer asks for it).
    void DrawAABB(b2AABB* aabb, const b2Color& color);

    /// Draws to `renderer` (the director's when null), mapping world pixels through
    /// `toScreen`, the drawing node's node-to-world transform.
    void setTarget(engine::Renderer* renderer, const engine::AffineTransform& toScreen);

    /// Pixels per metre: every vertex is multiplied by it.
    float ratio = 1.0f;

private:
    /// One primitive through the renderer: vertices scaled and placed, the colour full or
    /// halved at alpha 0.5 for fills, counted, and a GL error logged under `operation`.
    void draw(engine::Primitive mode, const b2Vec2* vertices, size_t count, const b2Color& color,
              bool fill, const char* operation, int line);

    engine::Renderer* renderer_ = nullptr;
    engine::AffineTransform toScreen_;
    std::vector<engine::Vec2> scratch_;
};
