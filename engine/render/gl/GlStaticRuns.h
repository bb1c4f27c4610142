// Used only inside engine_gl: quads that stay the same from frame to frame (tile
// layers), kept on the GPU. A run is what a frame draws as static quads one after
// the other with nothing between (a map's layers, bottom first); it goes up once,
// into one vertex buffer, without the quads that lie wholly off the design area or
// under an opaque quad of a later layer, and is drawn as one draw call per stretch of
// quads sharing a texture and a state: a layer whose quads are all opaque is drawn
// without blending. A run is made again when any of its quads changes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {
class Texture;
}

namespace engine::render {

class GlStaticRuns {
public:
    /// One layer's quads as drawn this frame.
    struct Part {
        uint64_t key;
        unsigned version;
        Texture* texture;
        unsigned name;  ///< the texture's GL name
        const QuadVertex* quads;
        size_t count;
    };
    /// A stretch of a run's quads drawn in one call.
    struct Segment {
        unsigned name;
        bool opaque;
        size_t firstQuad, quads;
    };
    /// A run on the GPU.
    struct Run {
        std::vector<Part> parts;  // what it was made of (quads not kept)
        float designWidth = 0, designHeight = 0;
        unsigned buffer = 0;
        std::vector<Segment> segments;
        size_t quads = 0;
        unsigned lastFrame = 0;
    };

    GlStaticRuns() = default;
    ~GlStaticRuns();
    GlStaticRuns(const GlStaticRuns&) = delete;
    GlStaticRuns& operator=(const GlStaticRuns&) = delete;

    /// The run of `parts` on the GPU, made (and uploaded) when it is new or changed;
    /// `uploaded` says whether it was. Null when the parts cannot go up as a run.
    const Run* prepare(const std::vector<Part>& parts, float designWidth, float designHeight,
                       unsigned frame, bool& uploaded);
    /// The index buffer shared by every run (quads in drawQuad's order).
    unsigned indexBuffer() const { return indexBuffer_; }
    /// Deletes the runs not drawn since `frame`.
    void forgetUnusedSince(unsigned frame);
    /// Forgets every GL name without deleting it (the context was lost).
    void abandon();
    /// The most quads one run holds (16-bit indices).
    static constexpr size_t MAX_QUADS = 65532 / 4;

private:
    bool same(const Run& run, const std::vector<Part>& parts, float w, float h) const;
    void build(Run& run, const std::vector<Part>& parts, float w, float h);
    void release(Run& run);

    std::unordered_map<uint64_t, std::unique_ptr<Run>> runs_;  // by their first part's key
    unsigned indexBuffer_ = 0;
};

}  // namespace engine::render
