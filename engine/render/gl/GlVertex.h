// Used only inside engine_gl: one vertex as the GL program takes it (position,
// premultiplied tint, texture coordinate), and a quad turned into four of them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::render {

struct GlVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

/// Appends the four vertices of `quad`, its tint scaled by its opacity (premultiplied).
inline void appendQuadVertices(std::vector<GlVertex>& out, const QuadVertex quad[4]) {
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& q = quad[i];
        unsigned a = q.color.a;
        out.push_back({q.pos.x, q.pos.y, uint8_t((q.color.r * a + 127) / 255),
                       uint8_t((q.color.g * a + 127) / 255), uint8_t((q.color.b * a + 127) / 255),
                       uint8_t(a), q.uv.x, q.uv.y});
    }
}

}  // namespace engine::render
