// The drawing interface every backend implements. Nodes hand it geometry in
// design pixels (1136 x 640, origin bottom left); the backend maps that to the
// screen. The null backend draws nothing and is what tests and headless runs use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Texture;

/// One vertex of a textured quad: design-pixel position, tint and texture coordinate.
struct QuadVertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;
};

/// How drawPrimitive joins its vertices.
enum class Primitive { Points, Lines, LineLoop, TriangleFan };

/// What was drawn in the current frame; debug drawing adds its own batches.
struct DrawStats {
    int batches = 0;
    int vertices = 0;
    int staticUploads = 0;  ///< runs of static quads sent to the GPU anew
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame: clears the target to black.
    virtual void beginFrame() = 0;
    /// Ends a frame: submits what is batched and presents.
    virtual void endFrame() = 0;
    /// A textured quad, vertices bottom-left, bottom-right, top-left, top-right.
    /// Consecutive quads of one texture go out as one batch.
    virtual void drawQuad(Texture* texture, const QuadVertex quad[4]) = 0;
    /// `count` quads of one texture, four vertices each in drawQuad's order (a tile
    /// layer's prebuilt vertices); they go out in the same batch as drawQuad's would.
    virtual void drawQuads(Texture* texture, const QuadVertex* quads, size_t count) {
        for (size_t i = 0; i < count; ++i) drawQuad(texture, quads + 4 * i);
    }
    /// `count` quads like drawQuads', that stay the same from frame to frame (a tile
    /// layer's): `key` names them for good and `version` changes whenever they do. A GPU
    /// backend keeps them and sends them once, and may leave out quads it never shows.
    virtual void drawStaticQuads(uint64_t key, unsigned version, Texture* texture,
                                 const QuadVertex* quads, size_t count) {
        (void)key, (void)version;
        drawQuads(texture, quads, count);
    }
    /// Solid triangles (three vertices each) in one colour.
    virtual void drawTriangles(const Vec2* vertices, size_t count, Color4F color) = 0;
    /// Everything drawn until endGroup() is composed as one layer at `opacity`.
    virtual void beginGroup(float opacity) = 0;
    virtual void endGroup() = 0;
    /// Submits batched geometry, so that code may draw with GL directly after it.
    virtual void flush() = 0;
    /// True when textures must keep their pixels for upload (a real GPU backend).
    virtual bool wantsPixels() const = 0;
    /// Flat-colour geometry (straight alpha) drawn at once, in order with the batches
    /// (debug drawing). Not counted: the caller adds its own statistics. Returns the
    /// backend's pending error code after drawing, 0 when there is none.
    virtual unsigned drawPrimitive(Primitive, const Vec2*, size_t, Color4F) { return 0; }

    /// This frame's statistics so far.
    const DrawStats& stats() const { return stats_; }
    /// Adds draws made outside the renderer (debug drawing).
    void addStats(int batches, int vertices) {
        stats_.batches += batches;
        stats_.vertices += vertices;
    }

protected:
    void resetStats() { stats_ = {}; }
    DrawStats stats_;
};

}  // namespace engine
