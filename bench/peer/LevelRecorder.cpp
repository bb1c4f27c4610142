// What a level draws, written down for LÖVE; see LevelRecorder.h.
#include "bench/peer/LevelRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace bench {
namespace {

// The design height: LÖVE's y runs down from the top.
constexpr float H = 640;

}  // namespace

void LevelRecorder::beginFrame() {
    resetStats();
    // Opens the list that the draw calls append to; frames begun while not recording leave no
    // entry.
    if (recording) frames_.emplace_back();
}

// The number is the picture's place in images_ plus one, leaving 0 to mean that there is no
// picture file. A path seen before keeps its first number, because emplace then changes nothing.
int LevelRecorder::imageOf(engine::Texture* texture) {
    if (!texture || texture->sourcePath().empty()) return 0;
    auto [it, made] = imageIndex_.emplace(texture->sourcePath(), int(images_.size()) + 1);
    if (made) images_.push_back(texture->sourcePath());
    return it->second;
}

bool LevelRecorder::toDraw(engine::Texture* texture, const engine::QuadVertex q[4], Draw& out) {
    out.image = imageOf(texture);
    if (!out.image) return false;
    const float tw = float(texture->width()), th = float(texture->height());
    // Taking the extremes makes the source rectangle independent of the order of the corners and
    // of mirroring.
    float u0 = q[0].uv.x, u1 = q[0].uv.x, v0 = q[0].uv.y, v1 = q[0].uv.y;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, q[i].uv.x), u1 = std::max(u1, q[i].uv.x);
        v0 = std::min(v0, q[i].uv.y), v1 = std::max(v1, q[i].uv.y);
    }
    // From fractions to pixels: u from 0.25 to 0.5 on a texture 256 wide gives qx = 64 and qw =
    // 64.
    out.qx = u0 * tw, out.qy = v0 * th, out.qw = (u1 - u0) * tw, out.qh = (v1 - v0) * th;
    // An empty rectangle would make the scales below divide by zero.
    if (out.qw <= 0 || out.qh <= 0) return false;
    // The corners at the source rectangle's top left, top right and bottom left.
    auto corner = [&](float u, float v) {
        int best = 0;
        float d = 1e30f;
        for (int i = 0; i < 4; ++i) {
            const float e = std::fabs(q[i].uv.x - u) + std::fabs(q[i].uv.y - v);
            if (e < d) d = e, best = i;
        }
        return engine::Vec2{q[best].pos.x, H - q[best].pos.y};
    };
    const engine::Vec2 o = corner(u0, v0), a = corner(u1, v0), b = corner(u0, v1);
    const float ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
    out.x = o.x, out.y = o.y;
    // The top edge sets the turn and sx, which is never negative; a mirrored picture shows in the
    // sign of sy. Flipped left to right at full size, it comes out as r = pi, sx = 1, sy = -1.
    out.r = std::atan2(ay, ax);
    out.sx = std::hypot(ax, ay) / out.qw;
    out.sy = (-std::sin(out.r) * bx + std::cos(out.r) * by) / out.qh;
    const engine::Color4B& c = q[0].color;
    out.rgba = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    return true;
}

// Vertices are counted even when nothing is recorded; layer -1 marks the entry as a sprite.
void LevelRecorder::drawQuad(engine::Texture* texture, const engine::QuadVertex quad[4]) {
    stats_.vertices += 4;
    if (!recording || frames_.empty()) return;
    Op op{-1, {}};
    if (toDraw(texture, quad, op.draw)) frames_.back().push_back(op);
}

void LevelRecorder::drawStaticQuads(uint64_t key, unsigned, engine::Texture* texture,
                                    const engine::QuadVertex* quads, size_t count) {
    stats_.vertices += int(4 * count);
    if (!recording || frames_.empty()) return;
    auto it = layerOfKey_.find(key);
    // The quads are converted only the first time a key is seen; later calls just refer to that
    // layer.
    if (it == layerOfKey_.end()) {
        Layer layer{imageOf(texture), {}};
        for (size_t i = 0; i < count; ++i) {
            Draw d;
            if (toDraw(texture, quads + 4 * i, d)) layer.quads.push_back(d);
        }
        // The size before the push is the index that the new layer is about to get.
        it = layerOfKey_.emplace(key, int(layers_.size())).first;
        layers_.push_back(std::move(layer));
    }
    frames_.back().push_back({it->second, {}});
}

}  // namespace bench
