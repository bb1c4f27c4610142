// Batching, blending, groups and captures of the GL renderer.
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/PngFileWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderCache.h"

namespace engine::render {
namespace {

// Indices are 16-bit: a batch holds at most this many vertices.
constexpr size_t MAX_BATCH_VERTICES = 65535;

// Clamps before scaling, since converting an out-of-range float to uint8_t is undefined, and adds
// 0.5 to round to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

GlRenderer::GlRenderer() {
    if (!hasCurrentGlContext()) {
        logError("gl", "no GL context: the GL renderer draws nothing");
        return;
    }
    // Programs of an earlier context are dead; build them afresh in this one.
    ShaderCache::instance().clear();
    program_ = ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ready_ = program_ && program_->isValid();
    if (!ready_) return;

    auto onePixel = [](unsigned& name, const uint8_t(&rgba)[4]) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    };
    onePixel(whiteTexture_, {255, 255, 255, 255});
    onePixel(placeholderTexture_, PLACEHOLDER);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] > 0 && viewport[3] > 0) setViewportSize(viewport[2], viewport[3]);
    ready_ = checkGlError("GlRenderer setup");
    vertices_.reserve(4096);
    indices_.reserve(6144);
    batches_.reserve(64);
    staticParts_.reserve(16);
}

GlRenderer::~GlRenderer() {
    auto& director = Director::instance();
    if (&director.getRenderer() == this) director.setRenderer(nullptr);
    if (!hasCurrentGlContext()) return;
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (placeholderTexture_) glDeleteTextures(1, &placeholderTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    capture_.release();
    groupPool_.clear();
    program_ = nullptr;
    ShaderCache::instance().clear();
}

void GlRenderer::abandonContext() {
    // NOTE: names of a lost context may be reused by the new one: deleting them now
    // would delete the new context's objects.
    whiteTexture_ = placeholderTexture_ = vertexBuffer_ = indexBuffer_ = 0;
    capture_.abandon();
    for (auto& target : groupPool_) target->abandon();
    textures_.abandon();
    staticRuns_.abandon();
    staticParts_.clear();
    program_ = nullptr;
    ShaderCache::instance().abandon();
    ready_ = false;
}

// Sizes of zero or less are ignored and the last good size stays. A new size is picked up when the
// next frame's base target is set up, or when a capture is shown on screen.
void GlRenderer::setViewportSize(int width, int height) {
    if (width > 0 && height > 0) viewportWidth_ = width, viewportHeight_ = height;
}

void GlRenderer::bindTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(t.view.x, t.view.y, t.view.width, t.view.height);
}

GlRenderer::Target GlRenderer::fittedTarget(unsigned framebuffer, int width, int height) const {
    PixelRect view =
        DesignFit::viewport({float(width), float(height)}, {designWidth_, designHeight_},
                            Director::instance().getResolutionPolicy());
    return {framebuffer, width, height, view};
}

void GlRenderer::requestCapture() {
    requestCapture(0, 0);
}

// Takes effect at the next beginFrame(). Negative sizes become 0, and a 0 in either dimension
// selects the design size for both. The old picture is dropped at once, so hasCapture() stays
// false until the new one is read back.
void GlRenderer::requestCapture(int width, int height) {
    captureRequested_ = true;
    captureRequestWidth_ = std::max(width, 0);
    captureRequestHeight_ = std::max(height, 0);
    captured_.clear();
}

void GlRenderer::beginFrame() {
    resetStats();
    ++frame_;
    // A run no frame drew for a second is let go (its map left the screen).
    if (frame_ % 60 == 0) staticRuns_.forgetUnusedSince(frame_ - 60);
    staticParts_.clear();
    textures_.uploadReady();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    groups_.clear();
    groupsInUse_ = 0;
    if (!ready_) return;

    Size design = Director::instance().getVisibleSize();
    if (design.width > 0 && design.height > 0)
        designWidth_ = design.width, designHeight_ = design.height;
    // The projection covers the viewport, which is where the design area goes.
    ShaderCache::instance().setProjection(ShaderCache::ortho(designWidth_, designHeight_));

    Target base = fittedTarget(0, viewportWidth_, viewportHeight_);
    capturing_ = false;
    if (captureRequested_) {
        int w = captureRequestWidth_, h = captureRequestHeight_;
        if (w == 0 || h == 0)
            w = int(std::lround(designWidth_)), h = int(std::lround(designHeight_));
        if (capture_.ensureSize(w, h)) {
            capturing_ = true;
            base = fittedTarget(capture_.framebuffer(), w, h);
        }
        captureRequested_ = false;
    }
    targets_.assign(1, base);
    bindTarget(base);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // With the scissor test off the clear covers the whole buffer: the bars are black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::prepareBatch(unsigned name, size_t vertices) {
    // Static quads drawn before this go out first, in their order.
    if (!staticParts_.empty()) flush();
    if (!vertices_.empty() && vertices_.size() + vertices > MAX_BATCH_VERTICES) flush();
    // A change of texture starts a batch; the batches go up together at the next flush.
    if (batches_.empty() || batches_.back().texture != name)
        batches_.push_back({name, indices_.size()});
}

void GlRenderer::appendQuad(const QuadVertex quad[4]) {
    auto base = uint16_t(vertices_.size());
    appendQuadVertices(vertices_, quad);
    // Vertices come bottom-left, bottom-right, top-left, top-right.
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    for (uint16_t o : order) indices_.push_back(uint16_t(base + o));
}

unsigned GlRenderer::textureFor(Texture* texture) {
    unsigned name = textures_.nameFor(texture);
    // A picture whose file could not be read shows where it stands, greyed.
    return name || !texture || !texture->failed() ? name : placeholderTexture_;
}

void GlRenderer::drawQuad(Texture* texture, const QuadVertex quad[4]) {
    if (!ready_) return;
    unsigned name = textureFor(texture);
    if (!name) return;
    prepareBatch(name, 4);
    if (const GlTextAtlas::Place* place = textures_.placeOf(texture)) {
        // Text in a shared page: its coordinates there.
        QuadVertex moved[4];
        for (int i = 0; i < 4; ++i) {
            moved[i] = quad[i];
            moved[i].uv = {place->u0 + quad[i].uv.x * place->su,
                           place->v0 + quad[i].uv.y * place->sv};
        }
        appendQuad(moved);
    } else {
        appendQuad(quad);
    }
    stats_.vertices += 4;
}

void GlRenderer::drawQuads(Texture* texture, const QuadVertex* quads, size_t count) {
    if (!ready_ || count == 0) return;
    unsigned name = textureFor(texture);
    if (!name) return;
    if (textures_.placeOf(texture)) {
        for (size_t i = 0; i < count; ++i) drawQuad(texture, quads + 4 * i);
        return;
    }
    constexpr size_t CHUNK = MAX_BATCH_VERTICES / 4;
    for (size_t start = 0; start < count; start += CHUNK) {
        size_t n = std::min(CHUNK, count - start);
        prepareBatch(name, 4 * n);
        for (size_t i = 0; i < n; ++i) appendQuad(quads + 4 * (start + i));
    }
    stats_.vertices += int(4 * count);
}

void GlRenderer::drawStaticQuads(uint64_t key, unsigned version, Texture* texture,
                                 const QuadVertex* quads, size_t count) {
    if (!ready_ || count == 0) return;
    unsigned name = textureFor(texture);
    if (!name) return;
    if (textures_.placeOf(texture)) {  // text: never a tile layer's
        drawQuads(texture, quads, count);
        return;
    }
    staticParts_.push_back({key, version, texture, name, quads, count});
}

void GlRenderer::drawTriangles(const Vec2* points, size_t count, Color4F color) {
    if (!ready_ || !points) return;
    // Drops an incomplete last triangle: 8 points draw 6.
    count -= count % 3;
    float a = std::clamp(color.a, 0.0f, 1.0f);
    // Premultiplied once for all points, and clamped after the scaling. Colour (1, 0.5, 0) at
    // alpha 0.5 becomes the bytes 128, 64, 0 with alpha 128.
    uint8_t r = toByte(color.r * a), g = toByte(color.g * a), b = toByte(color.b * a);
    uint8_t alpha = toByte(a);
    // Rounded down to a multiple of 3 so that no triangle is split between two chunks.
    constexpr size_t CHUNK = MAX_BATCH_VERTICES / 3 * 3;
    for (size_t start = 0; start < count; start += CHUNK) {
        size_t n = std::min(CHUNK, count - start);
        prepareBatch(whiteTexture_, n);
        // Read after prepareBatch(), which may have flushed and restarted the numbering at 0.
        auto base = uint16_t(vertices_.size());
        for (size_t i = 0; i < n; ++i) {
            const Vec2& p = points[start + i];
            // The texture coordinate 0.5, 0.5 is the centre of the single white pixel.
            vertices_.push_back({p.x, p.y, r, g, b, alpha, 0.5f, 0.5f});
            indices_.push_back(uint16_t(base + i));
        }
    }
    stats_.vertices += int(count);
}

void GlRenderer::flush() {
    if (!ready_ || vertices_.empty()) {
        batches_.clear();
        drawStaticRun();
        return;
    }
    // NOTE: every batch since the last flush goes up in one buffer, drawn one after the
    // other: the state is set and the vertices sent once, not once per texture. Every
    // piece of state is set again: code drawing with GL directly between flushes may
    // have changed any of it.
    program_->use();
    program_->setUniformsForBuiltins();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    bindVertexLayout();
    for (size_t b = 0; b < batches_.size(); ++b) {
        const size_t first = batches_[b].firstIndex;
        const size_t end = b + 1 < batches_.size() ? batches_[b + 1].firstIndex : indices_.size();
        if (end == first) continue;
        glBindTexture(GL_TEXTURE_2D, batches_[b].texture);
        glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(first * sizeof(uint16_t)));
        ++stats_.batches;
    }
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Leave no buffer bound: direct GL drawing after a flush passes client-side arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    drawStaticRun();
}

void GlRenderer::bindVertexLayout() {
    GlProgram::enableVertexAttribs(GlProgram::VERTEX_ATTRIB_FLAG_POSITION |
                                   GlProgram::VERTEX_ATTRIB_FLAG_COLOR |
                                   GlProgram::VERTEX_ATTRIB_FLAG_TEX_COORD);
    glVertexAttribPointer(GlProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GlProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                          sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(GlProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

void GlRenderer::drawStaticRun() {
    if (staticParts_.empty()) return;
    bool uploaded = false;
    const GlStaticRuns::Run* run =
        staticRuns_.prepare(staticParts_, designWidth_, designHeight_, frame_, uploaded);
    if (!run) {
        // Too large for one run: drawn as ordinary batches.
        std::vector<GlStaticRuns::Part> parts;
        parts.swap(staticParts_);
        for (const GlStaticRuns::Part& p : parts) {
            constexpr size_t CHUNK = MAX_BATCH_VERTICES / 4;
            for (size_t start = 0; start < p.count; start += CHUNK) {
                const size_t n = std::min(CHUNK, p.count - start);
                prepareBatch(p.name, 4 * n);
                for (size_t i = 0; i < n; ++i) appendQuad(p.quads + 4 * (start + i));
            }
            stats_.vertices += int(4 * p.count);
        }
        parts.clear();
        staticParts_.swap(parts);  // its storage back, empty
        flush();
        return;
    }
    staticParts_.clear();
    if (uploaded) ++stats_.staticUploads;
    if (run->segments.empty()) return;
    program_->use();
    program_->setUniformsForBuiltins();
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, run->buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticRuns_.indexBuffer());
    bindVertexLayout();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GlStaticRuns::Segment& seg : run->segments) {
        // NOTE: an opaque layer covers what it covers: blending it would cost for nothing.
        if (seg.opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, seg.name);
        glDrawElements(GL_TRIANGLES, GLsizei(6 * seg.quads), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(6 * seg.firstQuad * sizeof(uint16_t)));
        ++stats_.batches;
        stats_.vertices += int(4 * seg.quads);
    }
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Draws at once instead of queueing. A result of 0 means either that GL reported no error or that
// nothing was drawn, for example because the renderer is not ready or the list is empty.
unsigned GlRenderer::drawPrimitive(Primitive mode, const Vec2* vertices, size_t count,
                                   Color4F color) {
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "vertices go to GL as packed float pairs");
    if (!ready_ || !vertices || count == 0) return 0;
    GlProgram* p = ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_U_COLOR);
    if (!p || !p->isValid()) return 0;
    // Sends what was queued earlier first, so that this shape lands on top of it.
    flush();
    p->use();
    p->setUniformsForBuiltins();
    p->setUniformLocationWith4f(p->getUniformLocation(ShaderCache::UNIFORM_NAME_COLOR), color.r,
                                color.g, color.b, color.a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram::enableVertexAttribs(GlProgram::VERTEX_ATTRIB_FLAG_POSITION);
    // With no array buffer bound, GL reads the caller's own memory during the draw call, so
    // `vertices` need not outlive this method.
    glVertexAttribPointer(GlProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    GLenum kind = mode == Primitive::Points     ? GL_POINTS
                  : mode == Primitive::Lines    ? GL_LINES
                  : mode == Primitive::LineLoop ? GL_LINE_LOOP
                                                : GL_TRIANGLE_FAN;
    glDrawArrays(kind, 0, GLsizei(count));
    // GL keeps error flags until they are read, so this may also report an earlier call's error.
    // The loop below drains the rest, and its limit of 8 ends it even if GL keeps reporting
    // errors.
    GLenum error = glGetError();
    // The caller reports the first error; the others would only repeat it.
    for (int i = 0; i < 8 && error != GL_NO_ERROR && glGetError() != GL_NO_ERROR; ++i) {
    }
    return error;
}

// Nested groups take successive pool entries. `groups_` keeps raw pointers to them, which stay
// valid when the pool grows because each target is held by a unique_ptr. After a failure the count
// is unchanged, so the next call tries the same entry again.
GlFramebuffer* GlRenderer::acquireGroupTarget(int width, int height) {
    if (groupsInUse_ == groupPool_.size()) groupPool_.push_back(std::make_unique<GlFramebuffer>());
    GlFramebuffer* fb = groupPool_[groupsInUse_].get();
    if (!fb->ensureSize(width, height)) return nullptr;
    ++groupsInUse_;
    return fb;
}

void GlRenderer::beginGroup(float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (!ready_) {
        groups_.push_back({nullptr, opacity});
        return;
    }
    flush();
    // The group's target is as large as the design area's part of the current one.
    const Target& current = targets_.back();
    GlFramebuffer* fb = acquireGroupTarget(current.view.width, current.view.height);
    // Without an off-screen target the group is drawn straight, at full opacity.
    groups_.push_back({fb, opacity});
    if (!fb) return;
    Target t{fb->framebuffer(), fb->width(), fb->height(), {0, 0, fb->width(), fb->height()}};
    targets_.push_back(t);
    bindTarget(t);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
}

void GlRenderer::endGroup() {
    if (groups_.empty()) {
        if (!reportedUnbalancedGroup_) logWarning("gl", "endGroup without beginGroup; ignored");
        reportedUnbalancedGroup_ = true;
        return;
    }
    Group g = groups_.back();
    groups_.pop_back();
    // A group without its own target pushed nothing on `targets_`, so nothing may be popped here.
    if (!ready_ || !g.framebuffer) return;
    // The order matters: the group's last quads go into its own target, then the outer target is
    // bound again, then the group's picture is drawn there.
    flush();
    targets_.pop_back();
    bindTarget(targets_.back());
    addFullScreenQuad(g.framebuffer->texture(), g.opacity);
    // Drawn at once, because the next line hands the target back and the following group may clear
    // and reuse it.
    flush();
    --groupsInUse_;
}

void GlRenderer::addFullScreenQuad(unsigned texture, float opacity) {
    prepareBatch(texture, 4);
    auto base = uint16_t(vertices_.size());
    // The same value goes into all four channels: a premultiplied picture fades by scaling its
    // colour together with its alpha.
    uint8_t o = toByte(opacity);
    // The projection maps the design area onto the whole target, so these corners cover it
    // whatever its pixel size.
    float w = designWidth_, h = designHeight_;
    // Off-screen targets hold rows bottom first, as drawn: v = 0 is the bottom.
    vertices_.push_back({0, 0, o, o, o, o, 0, 0});
    vertices_.push_back({w, 0, o, o, o, o, 1, 0});
    vertices_.push_back({0, h, o, o, o, o, 0, 1});
    vertices_.push_back({w, h, o, o, o, o, 1, 1});
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    for (uint16_t i : order) indices_.push_back(uint16_t(base + i));
    stats_.vertices += 4;
}

void GlRenderer::endFrame() {
    if (!groups_.empty()) {
        if (!reportedUnbalancedGroup_) logWarning("gl", "a frame ended inside a group; closed");
        reportedUnbalancedGroup_ = true;
        while (!groups_.empty()) endGroup();
    }
    // Runs after open groups are closed, so the base target is bound again and holds the complete
    // frame before a capture is read.
    flush();
    if (capturing_) finishCapture();
    checkGlError("GlRenderer frame");
}

void GlRenderer::finishCapture() {
    capturing_ = false;
    int w = capture_.width(), h = capture_.height();
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; pictures are stored top row first.
    captured_.resize(rows.size());
    size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&captured_[size_t(y) * stride], &rows[size_t(h - 1 - y) * stride], stride);
    captureWidth_ = w;
    captureHeight_ = h;

    // Show the captured frame on screen too; it is not part of the frame's statistics.
    // A capture at the window's size holds its bars and covers the window; one at the
    // design size goes where the design area does.
    DrawStats kept = stats_;
    PixelRect where =
        DesignFit::viewport({float(viewportWidth_), float(viewportHeight_)}, {float(w), float(h)},
                            Director::instance().getResolutionPolicy());
    Target screen{0, viewportWidth_, viewportHeight_, where};
    targets_.assign(1, screen);
    bindTarget(screen);
    glClear(GL_COLOR_BUFFER_BIT);
    addFullScreenQuad(capture_.texture(), 1.0f);
    flush();
    stats_ = kept;
}

bool GlRenderer::saveCapture(const std::string& path) const {
    if (captured_.empty()) {
        logError("screenshot", "no frame was captured for %s", path.c_str());
        return false;
    }
    if (auto why = writePngFile(path, captureWidth_, captureHeight_, captured_.data())) {
        logError("screenshot", "cannot write %s: %s", path.c_str(), why->c_str());
        return false;
    }
    return true;
}

}  // namespace engine::render
