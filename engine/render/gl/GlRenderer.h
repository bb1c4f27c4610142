// The OpenGL ES 2.0 renderer: quads batched by texture in draw order, solid
// triangles through a white texture (so they batch too), premultiplied-alpha
// blending, cross-fade groups composed from off-screen targets, and captures of
// whole frames (screenshots). The design area goes where DesignFit puts it under
// the director's policy; the bars around it stay black. Needs a current GL context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/DesignFit.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStaticRuns.h"
#include "engine/render/gl/GlTextureStore.h"
#include "engine/render/gl/GlVertex.h"

namespace engine::render {

class GlRenderer : public Renderer {
public:
    /// What a picture whose file could not be read shows: grey, half covering (premultiplied).
    static constexpr uint8_t PLACEHOLDER[4] = {64, 64, 64, 128};

    /// Builds the programs and buffers in the current GL context.
    GlRenderer();
    /// Frees every GL object it made (call while the context is current).
    ~GlRenderer() override;
    /// The context was lost (a phone's, while in the background): forgets every GL object
    /// without deleting it, so that the destructor deletes nothing. Textures go up again to
    /// the renderer made in the new context.
    void abandonContext();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// False when the programs could not be built (then nothing is drawn).
    bool isReady() const { return ready_; }
    /// The drawable size of the window in pixels; the design area is fitted onto it.
    void setViewportSize(int width, int height);

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(Texture* texture, const QuadVertex quad[4]) override;
    void drawQuads(Texture* texture, const QuadVertex* quads, size_t count) override;
    void drawStaticQuads(uint64_t key, unsigned version, Texture* texture, const QuadVertex* quads,
                         size_t count) override;
    void drawTriangles(const Vec2* vertices, size_t count, Color4F color) override;
    void beginGroup(float opacity) override;
    void endGroup() override;
    void flush() override;
    bool wantsPixels() const override { return true; }
    unsigned drawPrimitive(Primitive mode, const Vec2* vertices, size_t count,
                           Color4F color) override;

    /// The next drawn frame is also kept at the design size (see capturedPixels()).
    void requestCapture();
    /// The next drawn frame is also kept, drawn at `width` x `height` pixels (a window's size).
    void requestCapture(int width, int height);
    /// True once a requested frame has been captured (until the next request).
    bool hasCapture() const { return !captured_.empty(); }
    /// The captured frame: RGBA, rows top first, captureWidth() x captureHeight().
    const std::vector<uint8_t>& capturedPixels() const { return captured_; }
    int captureWidth() const { return captureWidth_; }
    int captureHeight() const { return captureHeight_; }
    /// Writes the captured frame as a PNG; false (logged) when there is none or it fails.
    bool saveCapture(const std::string& path) const;

    /// Textures currently on the GPU.
    size_t uploadedTextureCount() const { return textures_.size(); }

private:
    /// The GL name to draw `texture` with: its own, the placeholder's for a picture that
    /// failed, or 0 for nothing.
    unsigned textureFor(Texture* texture);

    using Vertex = GlVertex;
    // Consecutive quads of one texture, from `firstIndex` to the next batch's.
    struct Batch {
        unsigned texture;
        size_t firstIndex;
    };
    // A frame buffer and the part of it the design area is drawn into.
    struct Target {
        unsigned framebuffer;
        int width, height;
        PixelRect view;
    };
    struct Group {
        GlFramebuffer* framebuffer;  // null when no off-screen target could be had
        float opacity;
    };

    void bindTarget(const Target& t);
    /// A target of `width` x `height` pixels with the design area fitted in it.
    Target fittedTarget(unsigned framebuffer, int width, int height) const;
    /// Makes room for `vertices` more in the batch of GL texture `name` (a new batch when
    /// the texture changes).
    void prepareBatch(unsigned name, size_t vertices);
    /// Adds one quad to the open batch (room made by prepareBatch).
    void appendQuad(const QuadVertex quad[4]);
    void addFullScreenQuad(unsigned texture, float opacity);
    /// Points the program's attributes at the bound vertex buffer.
    void bindVertexLayout();
    /// Draws the static quads drawn since the last batch (after the batches before them).
    void drawStaticRun();
    GlFramebuffer* acquireGroupTarget(int width, int height);
    void finishCapture();

    bool ready_ = false;
    RefPtr<GlProgram> program_;
    GlTextureStore textures_;
    unsigned whiteTexture_ = 0, placeholderTexture_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    GlStaticRuns staticRuns_;
    std::vector<GlStaticRuns::Part> staticParts_;  // drawn since the last batch
    unsigned frame_ = 0;
    int viewportWidth_ = 1136, viewportHeight_ = 640;
    float designWidth_ = 1136, designHeight_ = 640;

    std::vector<Target> targets_;
    std::vector<Group> groups_;
    std::vector<std::unique_ptr<GlFramebuffer>> groupPool_;
    size_t groupsInUse_ = 0;
    bool reportedUnbalancedGroup_ = false;

    GlFramebuffer capture_;
    bool captureRequested_ = false, capturing_ = false;
    int captureRequestWidth_ = 0, captureRequestHeight_ = 0;  // 0: the design size
    std::vector<uint8_t> captured_;
    int captureWidth_ = 0, captureHeight_ = 0;
};

}  // namespace engine::render
