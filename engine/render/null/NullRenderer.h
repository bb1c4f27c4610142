// Renderer that draws nothing; it still counts what it is asked to draw.
#pragma once

#include "engine/render/Renderer.h"

namespace engine::render {

class NullRenderer : public Renderer {
public:
    void beginFrame() override { resetStats(); }
    void endFrame() override {}
    void drawQuad(Texture*, const QuadVertex[4]) override { addStats(1, 4); }
    void drawQuads(Texture*, const QuadVertex*, size_t count) override {
        addStats(1, 4 * static_cast<int>(count));
    }
    void drawTriangles(const Vec2*, size_t count, Color4F) override {
        addStats(1, static_cast<int>(count));
    }
    void beginGroup(float) override {}
    void endGroup() override {}
    void flush() override {}
    bool wantsPixels() const override { return false; }
};

}  // namespace engine::render
