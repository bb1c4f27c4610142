// A renderer that writes down what a level draws, frame by frame, for the LÖVE
// program of bench/peer/love/level to draw the same: each tile layer once (LÖVE
// draws it as a SpriteBatch), and each frame's sprites in order as LÖVE's
// love.graphics.draw takes them (picture, source rectangle, place, turn, scale,
// tint), y down. Quads without a picture file (text) and solid triangles are left out.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace bench {

class LevelRecorder : public engine::Renderer {
public:
    /// One love.graphics.draw: picture (1-based), source rectangle, place, turn, scale, tint.
    struct Draw {
        int image;
        float qx, qy, qw, qh, x, y, r, sx, sy;
        uint32_t rgba;
    };
    /// A tile layer: its picture and its quads.
    struct Layer {
        int image;
        std::vector<Draw> quads;
    };
    /// One thing a frame draws: a sprite, or a tile layer (`layer` >= 0).
    struct Op {
        int layer;
        Draw draw;
    };

    /// Frames are written down while `recording`.
    bool recording = false;

    void beginFrame() override;
    void endFrame() override {}
    void drawQuad(engine::Texture* texture, const engine::QuadVertex quad[4]) override;
    void drawStaticQuads(uint64_t key, unsigned version, engine::Texture* texture,
                         const engine::QuadVertex* quads, size_t count) override;
    void drawTriangles(const engine::Vec2*, size_t, engine::Color4F) override {}
    void beginGroup(float) override {}
    void endGroup() override {}
    void flush() override {}
    bool wantsPixels() const override { return false; }

    const std::vector<std::string>& images() const { return images_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<std::vector<Op>>& frames() const { return frames_; }

private:
    int imageOf(engine::Texture* texture);
    /// The quad as LÖVE draws it; false for a quad it cannot draw.
    bool toDraw(engine::Texture* texture, const engine::QuadVertex quad[4], Draw& out);

    std::vector<std::string> images_;
    std::unordered_map<std::string, int> imageIndex_;
    std::vector<Layer> layers_;
    std::unordered_map<uint64_t, int> layerOfKey_;
    std::vector<std::vector<Op>> frames_;
};

}  // namespace bench
