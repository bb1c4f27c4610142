// Static quads on the GPU; see GlStaticRuns.h.
#include "engine/render/gl/GlStaticRuns.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlVertex.h"

namespace engine::render {
namespace {

// An upright rectangle in design pixels.
struct Box {
    float x0, y0, x1, y1;
    // Compares the four floats exactly, so a box looked up in a set is found only when it
    // coincides with one there; lying inside a larger one is no match.
    bool operator<(const Box& o) const {
        return std::tie(x0, y0, x1, y1) < std::tie(o.x0, o.y0, o.x1, o.y1);
    }
};

// The quad's rectangle when it is an upright one (a tile, flipped or turned by quarters).
bool uprightBox(const QuadVertex q[4], Box& box) {
    // The box is filled before the corners are tested, so a turned quad still leaves its bounding
    // rectangle here when the answer is false; build() relies on that to drop quads off the design
    // area.
    box = {std::min({q[0].pos.x, q[1].pos.x, q[2].pos.x, q[3].pos.x}),
           std::min({q[0].pos.y, q[1].pos.y, q[2].pos.y, q[3].pos.y}),
           std::max({q[0].pos.x, q[1].pos.x, q[2].pos.x, q[3].pos.x}),
           std::max({q[0].pos.y, q[1].pos.y, q[2].pos.y, q[3].pos.y})};
    // Every corner must sit on a corner of the bounds. A square turned by 45 degrees with corners
    // (5,0), (10,5), (5,10), (0,5) has bounds 0..10, and x = 5 is on neither side, so it fails.
    for (int i = 0; i < 4; ++i) {
        const bool onX = q[i].pos.x == box.x0 || q[i].pos.x == box.x1;
        const bool onY = q[i].pos.y == box.y0 || q[i].pos.y == box.y1;
        if (!onX || !onY) return false;
    }
    return true;
}

// The texels a quad shows.
struct Texels {
    int x0, y0, x1, y1;
};

Texels texelsOf(const QuadVertex q[4], int width, int height) {
    const float u0 = std::min({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x});
    const float u1 = std::max({q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x});
    const float v0 = std::min({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y});
    const float v1 = std::max({q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y});
    // Rounds outward so that a partly shown texel counts too; the upper ends are exclusive. With a
    // width of 16, u from 0.1 to 0.5 gives 1.6 and 8, so columns 1 to 7.
    auto lo = [](float t, int n) { return std::clamp(int(std::floor(t * float(n))), 0, n); };
    auto hi = [](float t, int n) { return std::clamp(int(std::ceil(t * float(n))), 0, n); };
    return {lo(u0, width), lo(v0, height), hi(u1, width), hi(v1, height)};
}

// Whether each quad of a part shows only opaque texels at full opacity.
class Opacity {
public:
    explicit Opacity(Texture* texture) : texture_(texture) {}
    // Only pixels this object read back are dropped; those that were already in memory stay.
    ~Opacity() {
        if (reloaded_) texture_->dropPixels();
    }
    Opacity(const Opacity&) = delete;
    Opacity& operator=(const Opacity&) = delete;

    bool opaque(const QuadVertex q[4]) {
        // The tint is tested first because it is cheap, while pixels() may have to read a file.
        for (int i = 0; i < 4; ++i)
            if (q[i].color.a != 255) return false;
        const std::vector<uint8_t>* px = pixels();
        // Unknown pixels count as not opaque: the quad is then blended and hides nothing, which
        // costs speed but not correctness.
        if (!px) return false;
        const int w = texture_->width(), h = texture_->height();
        const Texels t = texelsOf(q, w, h);
        // An empty area would pass the loop below without a single test and be called opaque.
        if (t.x1 <= t.x0 || t.y1 <= t.y0) return false;
        for (int y = t.y0; y < t.y1; ++y)
            for (int x = t.x0; x < t.x1; ++x)
                if ((*px)[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 255) return false;
        return true;
    }

private:
    // NOTE: the pixels went away once uploaded: read again from the file, once a run.
    const std::vector<uint8_t>* pixels() {
        // One attempt per object, so a failed reload is not repeated for each quad of the part.
        if (!tried_) {
            tried_ = true;
            if (texture_->pixels().empty() && texture_->canReloadPixels())
                reloaded_ = texture_->reloadPixels();
            const size_t need = size_t(texture_->width()) * size_t(texture_->height()) * 4;
            usable_ = texture_->pixels().size() == need && need > 0;
        }
        return usable_ ? &texture_->pixels() : nullptr;
    }

    Texture* texture_;
    bool tried_ = false, reloaded_ = false, usable_ = false;
};

}  // namespace

GlStaticRuns::~GlStaticRuns() {
    if (!hasCurrentGlContext()) return;
    for (auto& [key, run] : runs_) release(*run);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// Clearing the index buffer's name makes the next build() create it again in the new context.
void GlStaticRuns::abandon() {
    for (auto& [key, run] : runs_) run->buffer = 0;
    runs_.clear();
    indexBuffer_ = 0;
}

void GlStaticRuns::release(Run& run) {
    if (run.buffer) glDeleteBuffers(1, &run.buffer);
    run.buffer = 0;
}

void GlStaticRuns::forgetUnusedSince(unsigned frame) {
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (it->second->lastFrame >= frame) {
            ++it;
            continue;
        }
        release(*it->second);
        it = runs_.erase(it);
    }
}

// The quads themselves are not compared, so a caller that changes them must change the version or
// the count as well. A texture uploaded again under another GL name also counts as a change.
bool GlStaticRuns::same(const Run& run, const std::vector<Part>& parts, float w, float h) const {
    if (run.parts.size() != parts.size() || run.designWidth != w || run.designHeight != h)
        return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& a = run.parts[i];
        const Part& b = parts[i];
        if (a.key != b.key || a.version != b.version || a.name != b.name || a.count != b.count)
            return false;
    }
    return true;
}

const GlStaticRuns::Run* GlStaticRuns::prepare(const std::vector<Part>& parts, float w, float h,
                                               unsigned frame, bool& uploaded) {
    uploaded = false;
    size_t total = 0;
    // Counted before hidden quads are dropped, so a run over the limit is refused even if fewer
    // would be left. Refusing here also keeps front() off an empty list.
    for (const Part& p : parts) total += p.count;
    if (parts.empty() || total > MAX_QUADS) return nullptr;
    // A list that starts with the same key but differs further on is rebuilt in the same slot and
    // reuses its buffer.
    std::unique_ptr<Run>& slot = runs_[parts.front().key];
    if (!slot) slot = std::make_unique<Run>();
    Run& run = *slot;
    if (!run.buffer || !same(run, parts, w, h)) {
        build(run, parts, w, h);
        uploaded = true;
    }
    // Set for unchanged runs too, otherwise forgetUnusedSince() would delete a run that is still
    // being drawn.
    run.lastFrame = frame;
    return run.buffer ? &run : nullptr;
}

void GlStaticRuns::build(Run& run, const std::vector<Part>& parts, float w, float h) {
    run.parts = parts;
    // The quads belong to the caller and are read only during this call; the stored copy must not
    // keep pointers to them.
    for (Part& p : run.parts) p.quads = nullptr;
    run.designWidth = w, run.designHeight = h;
    run.segments.clear();
    run.quads = 0;

    // Which quads are opaque, and which layers are wholly so.
    std::vector<std::vector<bool>> opaque(parts.size());
    // One quad that is turned, tinted translucent or shows a translucent texel is enough to make
    // its whole layer blended.
    std::vector<bool> layerOpaque(parts.size(), true);
    for (size_t i = 0; i < parts.size(); ++i) {
        Opacity test(parts[i].texture);
        opaque[i].resize(parts[i].count);
        for (size_t q = 0; q < parts[i].count; ++q) {
            Box b;
            opaque[i][q] =
                uprightBox(parts[i].quads + 4 * q, b) && test.opaque(parts[i].quads + 4 * q);
            if (!opaque[i][q]) layerOpaque[i] = false;
        }
    }
    // From the top layer down: a quad under an opaque one of a later layer is not drawn.
    std::set<Box> cover;
    std::vector<std::vector<bool>> keep(parts.size());
    // Counts down with the test before the decrement, since an unsigned index can't go below zero.
    for (size_t i = parts.size(); i-- > 0;) {
        keep[i].assign(parts[i].count, true);
        for (size_t q = 0; q < parts[i].count; ++q) {
            const QuadVertex* quad = parts[i].quads + 4 * q;
            Box b;
            const bool upright = uprightBox(quad, b);
            // Touching the edge counts as outside: with a design width of 1136, a quad starting at
            // x = 1136 is dropped. This works for turned quads as well, through their bounds.
            if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= w || b.y0 >= h) keep[i][q] = false;
            if (upright && cover.count(b)) keep[i][q] = false;
        }
        // A second pass, so that a layer's quads enter the cover only after all of them were
        // tested; quads with equal boxes in one layer don't remove each other.
        for (size_t q = 0; q < parts[i].count; ++q) {
            Box b;
            if (opaque[i][q] && uprightBox(parts[i].quads + 4 * q, b)) cover.insert(b);
        }
    }
    std::vector<GlVertex> vertices;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t q = 0; q < parts[i].count; ++q) {
            if (!keep[i][q]) continue;
            // Neighbouring layers with the same texture and state share a segment. An opaque layer
            // of 100 kept quads followed by a blended one of 20 gives segments starting at quads 0
            // and 100.
            if (run.segments.empty() || run.segments.back().name != parts[i].name ||
                run.segments.back().opaque != layerOpaque[i])
                run.segments.push_back({parts[i].name, bool(layerOpaque[i]), run.quads, 0});
            appendQuadVertices(vertices, parts[i].quads + 4 * q);
            ++run.segments.back().quads;
            ++run.quads;
        }
    }
    // A rebuilt run keeps its buffer name and only its contents are replaced. If no quad was kept,
    // the buffer is empty and there are no segments, yet the run is still valid.
    if (!run.buffer) glGenBuffers(1, &run.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, run.buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GlVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Made once for the largest run, since the pattern is the same for all. Quad 1 gets 4, 5, 6,
    // 6, 5, 7, and the last quad, 16382, ends at index 65531, which still fits 16 bits.
    if (!indexBuffer_) {
        std::vector<uint16_t> indices;
        indices.reserve(MAX_QUADS * 6);
        const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
        for (size_t q = 0; q < MAX_QUADS; ++q)
            for (uint16_t o : order) indices.push_back(uint16_t(4 * q + o));
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

}  // namespace engine::render
