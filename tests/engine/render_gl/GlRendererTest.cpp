// The GL renderer itself: batching by texture and its statistics, texture
// upload, groups composed at their opacity, the exact-fit and show-all mappings
// onto a drawable of another size, captures, and direct GL drawing with the shader
// cache's flat-colour program between batches.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "GlTestSupport.h"
#include "engine/render/gl/ShaderCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using gltest::near;
using gltest::Rgba;
using render::GlProgram;
using render::ShaderCache;

namespace {

// Draws small scenes and single primitives through a GlRenderer on a real GL context, then checks
// pixels read back and the renderer's counts of batches, vertices and uploads. Sprite tests go
// through the scene with frame(); tests of the drawing calls run beginFrame() and endFrame()
// themselves, and there a capture has to be requested before the frame begins and read after it
// ends. The shader cache, texture cache and Director are singletons which the tests reach
// directly. The last test needs no GL and checks the projection matrix by arithmetic.
class GlRendererTest : public gltest::GlSceneTest {
protected:
    /// A full-design-size rectangle of one colour, straight alpha.
    void fill(Color4F c) {
        Vec2 v[6] = {{0, 0}, {1136, 0}, {0, 640}, {0, 640}, {1136, 0}, {1136, 640}};
        renderer->drawTriangles(v, 6, c);
    }
    gltest::Picture capture() {
        return {renderer->captureWidth(), renderer->captureHeight(), renderer->capturedPixels()};
    }
    // Coordinates are drawable pixels from the bottom left, not design pixels: on a 568 x 320
    // drawable, design point (1000, 600) is read at (500, 300).
    Rgba readBackBuffer(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(GlRendererTest, QuadsOfOneTextureGoOutAsOneBatchInDrawOrder) {
    std::string a = picture("a.png", 8, 8, {255, 0, 0, 255});
    std::string b = picture("b.png", 8, 8, {0, 255, 0, 255});
    struct Case {
        const char* order;
        int batches;
    };
    // A change of texture ends a batch: "aabba" splits into aa, bb and a, which makes 3. The
    // pictures are 8 wide and set 10 apart, so they do not overlap, yet "ababab" still costs 6:
    // quads are not regrouped by texture. An empty scene counts 0 batches and 0 vertices.
    const Case cases[] = {
        {"aaaaaaaaaa", 1}, {"aaaaabbbbb", 2}, {"ababab", 6}, {"aabba", 3}, {"", 0},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        std::string order = c.order;
        for (size_t i = 0; i < order.size(); ++i) {
            Sprite* s = Sprite::create(order[i] == 'a' ? a : b);
            s->setPosition(20.0f + 10.0f * float(i), 20);
            scene->addChild(s);
        }
        frame(1.0 / 60);
        EXPECT_EQ(renderer->stats().batches, c.batches) << c.order;
        EXPECT_EQ(renderer->stats().vertices, int(4 * order.size())) << c.order;
    }
}

// A new colour does not split a batch, translucent or not: two fills of 6 vertices and the one
// whole triangle among the odd four make 6 + 6 + 3 = 15 in a single batch.
TEST_F(GlRendererTest, SolidTrianglesBatchWithEachOtherAndCountTheirVertices) {
    renderer->beginFrame();
    fill({1, 0, 0, 1});
    fill({0, 1, 0, 0.5f});
    Vec2 odd[4] = {{0, 0}, {10, 0}, {0, 10}, {5, 5}};  // the stray fourth vertex is dropped
    renderer->drawTriangles(odd, 4, {0, 0, 1, 1});
    renderer->endFrame();
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().vertices, 15);
}

TEST_F(GlRendererTest, ATextureIsUploadedOnceAndItsPixelsAreFreed) {
    // A picture file goes up once decoded, at the latest in the first frame that draws
    // it, and its pixels are freed then.
    Sprite* s = Sprite::create(picture("t.png", 16, 16, {0, 0, 255, 255}));
    s->setPosition(50, 50);
    scene->addChild(s);
    Texture* t = s->getSpriteFrame()->getTexture();
    EXPECT_EQ(t->width(), 16);  // known at once, from the file's header
    frame();
    EXPECT_NE(t->handle, 0u);
    EXPECT_TRUE(t->pixels().empty());
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    // Kept to show that later frames draw from this same GL texture instead of making another.
    unsigned name = t->handle;
    frame();
    EXPECT_EQ(t->handle, name);
    // Pixels made in memory (rendered text) go up when first drawn, and stay: they
    // could not be made again for a new context.
    Texture* made = Texture::createFromPixels(4, 4, std::vector<uint8_t>(64, 255));
    Sprite* m = Sprite::createWithSpriteFrame(SpriteFrame::create(made));
    m->setPosition(200, 200);
    scene->addChild(m);
    EXPECT_EQ(made->handle, 0u);
    frame();
    EXPECT_NE(made->handle, 0u);
    EXPECT_EQ(made->pixels().size(), 64u);
    EXPECT_EQ(renderer->uploadedTextureCount(), 2u);
    m->removeFromParent();
    auto pic = frame(1.0 / 60);
    EXPECT_EQ(t->handle, name);
    EXPECT_TRUE(near(pic.at(50, 50), 0, 0, 255)) << pic.at(50, 50);

    // When the last holder lets go, the GL texture goes too.
    scene->removeAllChildren();
    TextureCache::instance().clear();
    // The checks wait for one more frame, so the GL texture has to be gone by the end of it, not
    // necessarily at the moment the cache is cleared.
    frame(1.0 / 60);
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

TEST_F(GlRendererTest, ATextureWithoutPixelsIsReportedOnceAndSkipped) {
    TextureCache::instance().setKeepPixels(false);
    Sprite* s = Sprite::create(picture("late.png", 16, 16, {255, 255, 255, 255}));
    s->setPosition(50, 50);
    scene->addChild(s);
    test::LogCapture log;
    auto pic = frame();
    frame(1.0 / 60);
    // A drawn sprite would light 16 x 16 = 256 pixels, so 0 shows that it was left out. Two frames
    // were drawn, and the single log line shows that the report is not repeated with each.
    EXPECT_EQ(pic.litPixels(0, 0, 1136, 640), 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(GlRendererTest, AGroupIsComposedAtItsOpacity) {
    struct Case {
        float opacity;
        Rgba expected;
    };
    // The blue group is laid over red by its opacity: at 0.25, red keeps 255 * 0.75 = 191 and blue
    // gets 255 * 0.25 = 64. The tolerance of 3 below takes up rounding.
    const Case cases[] = {
        {0.0f, {255, 0, 0}}, {0.25f, {191, 0, 64}}, {0.5f, {128, 0, 128}}, {1.0f, {0, 0, 255}}};
    for (const Case& c : cases) {
        renderer->requestCapture();
        renderer->beginFrame();
        fill({1, 0, 0, 1});
        renderer->beginGroup(c.opacity);
        fill({0, 0, 1, 1});
        renderer->endGroup();
        renderer->endFrame();
        Rgba got = capture().at(300, 300);
        EXPECT_TRUE(near(got, c.expected.r, c.expected.g, c.expected.b, 3))
            << c.opacity << ": " << got;
    }
}

TEST_F(GlRendererTest, NestedGroupsMultiplyAndTranslucentContentStaysTranslucent) {
    renderer->requestCapture();
    renderer->beginFrame();
    fill({1, 1, 1, 1});
    renderer->beginGroup(0.5f);
    renderer->beginGroup(0.5f);
    fill({0, 0, 0, 1});
    renderer->endGroup();
    renderer->endGroup();
    // A half-transparent fill inside a full group stays half transparent.
    renderer->beginGroup(1.0f);
    Vec2 v[6] = {{0, 0}, {100, 0}, {0, 100}, {0, 100}, {100, 0}, {100, 100}};
    renderer->drawTriangles(v, 6, {0, 0, 0, 0.5f});
    renderer->endGroup();
    renderer->endFrame();
    auto pic = capture();
    // Two nested halves leave the black at 0.5 * 0.5 = 0.25, so white drops to 255 * 0.75 = 191.
    // The half-transparent square then halves that to 96. Had its alpha been lost in the group,
    // the second pixel would be 0; had it been applied twice, about 143.
    EXPECT_TRUE(near(pic.at(500, 500), 191, 191, 191, 3)) << pic.at(500, 500);
    EXPECT_TRUE(near(pic.at(50, 50), 96, 96, 96, 3)) << pic.at(50, 50);
}

TEST_F(GlRendererTest, AnUnbalancedEndGroupIsReportedAndIgnored) {
    test::LogCapture log;
    renderer->requestCapture();
    renderer->beginFrame();
    fill({0, 1, 0, 1});
    renderer->endGroup();
    renderer->beginGroup(0.5f);  // left open: closed at the end of the frame
    fill({0, 0, 0, 1});
    renderer->endFrame();
    // Green at half strength shows that endFrame() composed the open group at 0.5: painted at full
    // opacity it would give 0, dropped it would give 255. The one log line belongs to the stray
    // endGroup(), so a group left open is not reported.
    EXPECT_TRUE(near(capture().at(10, 10), 0, 128, 0, 3)) << capture().at(10, 10);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(GlRendererTest, TheDesignAreaIsStretchedOverTheWholeDrawable) {
    // Draw to the window (no capture) as if it were 568 x 320, then 1136 x 320.
    struct Case {
        int width, height;
    };
    for (Case c : {Case{568, 320}, Case{1136, 320}, Case{1136, 640}}) {
        renderer->setViewportSize(c.width, c.height);
        renderer->beginFrame();
        Vec2 v[6] = {{852, 480}, {1136, 480}, {852, 640}, {852, 640}, {1136, 480}, {1136, 640}};
        renderer->drawTriangles(v, 6, {1, 1, 0, 1});  // the top-right quarter of the design
        renderer->endFrame();
        // The rectangle starts at three quarters of each axis, 852 of 1136 and 480 of 640. That is
        // pixel (426, 240) at 568 x 320 but (852, 240) at 1136 x 320, where the axes scale apart.
        // The samples keep 2 pixels away from the corner, so rounding at the edge does not matter.
        int qx = c.width * 3 / 4, qy = c.height * 3 / 4;
        EXPECT_TRUE(near(readBackBuffer(qx + 2, qy + 2), 255, 255, 0))
            << c.width << "x" << c.height;
        EXPECT_TRUE(near(readBackBuffer(qx - 2, qy - 2), 0, 0, 0)) << c.width << "x" << c.height;
        EXPECT_TRUE(near(readBackBuffer(c.width - 1, c.height - 1), 255, 255, 0))
            << c.width << "x" << c.height;
    }
}

TEST_F(GlRendererTest, ShowAllKeepsTheDesignShapeWithBlackBarsOnTheWindowAndInCaptures) {
    // A blue design area with a red 100 x 100 square in its middle, drawn once straight
    // and once inside a group (a cross-fade), captured at the window's size.
    struct Policy {
        ResolutionPolicy saved = Director::instance().getResolutionPolicy();
        ~Policy() { Director::instance().setDesignResolutionSize({1136, 640}, saved); }
    } restore;
    Director::instance().setDesignResolutionSize({1136, 640}, ResolutionPolicy::SHOW_ALL);
    Vec2 square[6] = {{518, 270}, {618, 270}, {518, 370}, {518, 370}, {618, 270}, {618, 370}};
    struct Case {
        int width, height;
        bool grouped;
    };
    for (Case c : {Case{1280, 800, false}, Case{900, 700, true}, Case{1920, 1080, false},
                   Case{2000, 640, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        renderer->setViewportSize(c.width, c.height);
        renderer->requestCapture(c.width, c.height);
        renderer->beginFrame();
        if (c.grouped) renderer->beginGroup(1);
        fill({0, 0, 1, 1});
        renderer->drawTriangles(square, 6, {1, 0, 0, 1});
        if (c.grouped) renderer->endGroup();
        renderer->endFrame();
        ASSERT_TRUE(renderer->hasCapture());
        gltest::Picture pic = capture();
        ASSERT_EQ(pic.width, c.width);
        PixelRect v = DesignFit::viewport({float(c.width), float(c.height)}, {1136, 640},
                                          ResolutionPolicy::SHOW_ALL);
        // The bars are black, the design area starts right inside them.
        if (v.y > 0) {
            EXPECT_TRUE(near(pic.at(c.width / 2, v.y - 1), 0, 0, 0))
                << pic.at(c.width / 2, v.y - 1);
            EXPECT_TRUE(near(pic.at(c.width / 2, v.y + 1), 0, 0, 255));
            EXPECT_TRUE(near(pic.at(c.width / 2, v.y + v.height + 1), 0, 0, 0));
        }
        if (v.x > 0) {
            EXPECT_TRUE(near(pic.at(v.x - 1, c.height / 2), 0, 0, 0))
                << pic.at(v.x - 1, c.height / 2);
            EXPECT_TRUE(near(pic.at(v.x + 1, c.height / 2), 0, 0, 255));
            EXPECT_TRUE(near(pic.at(v.x + v.width + 1, c.height / 2), 0, 0, 0));
        }
        // The square is square: as many red pixels across its middle row as down its column.
        int across = 0, down = 0;
        for (int x = 0; x < c.width; ++x)
            if (near(pic.at(x, c.height / 2), 255, 0, 0, 8)) ++across;
        for (int y = 0; y < c.height; ++y)
            if (near(pic.at(c.width / 2, y), 255, 0, 0, 8)) ++down;
        EXPECT_GT(across, 50);
        EXPECT_LE(std::abs(across - down), 1) << across << " across, " << down << " down";
    }
    // On the window itself (no capture): the bars too.
    renderer->setViewportSize(1136, 320);
    renderer->beginFrame();
    fill({0, 0, 1, 1});
    renderer->endFrame();
    EXPECT_TRUE(near(readBackBuffer(100, 160), 0, 0, 0)) << readBackBuffer(100, 160);
    EXPECT_TRUE(near(readBackBuffer(568, 160), 0, 0, 255)) << readBackBuffer(568, 160);
    EXPECT_TRUE(near(readBackBuffer(1035, 160), 0, 0, 0)) << readBackBuffer(1035, 160);
}

TEST_F(GlRendererTest, ACaptureIsAtDesignSizeWhateverTheDrawableAndIsSavedAsPng) {
    renderer->setViewportSize(568, 320);
    Sprite* s = Sprite::create(picture("c.png", 10, 10, {0, 255, 255, 255}));
    s->setPosition(1000, 600);
    scene->addChild(s);
    auto pic = frame();
    ASSERT_EQ(pic.width, 1136);
    ASSERT_EQ(pic.height, 640);
    EXPECT_TRUE(near(pic.at(1000, 600), 0, 255, 255)) << pic.at(1000, 600);
    // The captured frame is also shown on the window, at the window's scale.
    EXPECT_TRUE(near(readBackBuffer(500, 300), 0, 255, 255)) << readBackBuffer(500, 300);

    std::string path = dir.path() + "/shot.png";
    ASSERT_TRUE(renderer->saveCapture(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded);
    // Fixes the byte order to R, G, B, A whatever format the PNG was loaded in, so that the bytes
    // can be compared directly below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->w, 1136);
    EXPECT_EQ(rgba->h, 640);
    // Rows top first in the file: design y 600 is row 39.
    auto* row = static_cast<uint8_t*>(rgba->pixels) + size_t(639 - 600) * rgba->pitch;
    EXPECT_TRUE(near({row[4000], row[4001], row[4002], row[4003]}, 0, 255, 255));
    SDL_FreeSurface(rgba);

    // Only the requested frame is captured.
    Director::instance().mainLoop(1.0 / 60);
    // A frame without a request leaves the earlier capture in place. The next request drops it at
    // once, before a new frame is drawn.
    EXPECT_TRUE(renderer->hasCapture());
    renderer->requestCapture();
    EXPECT_FALSE(renderer->hasCapture());
}

TEST_F(GlRendererTest, SavingWithoutACaptureFailsWithOneLine) {
    test::LogCapture log;
    EXPECT_FALSE(renderer->saveCapture(dir.path() + "/none.png"));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/none.png"));
}

TEST_F(GlRendererTest, APictureCutShortIsSaidOnceNeverDecodedAgainAndDrawnAsAPlaceholder) {
    // A valid header, its data cut: once one line every frame for ever, decoded each time.
    const std::string name = picture("cut.png", 64, 64, {255, 0, 0, 255});
    const std::string file = dir.path() + "/" + name;
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    test::LogCapture log;
    Sprite* s = Sprite::create(name);
    ASSERT_NE(s, nullptr);
    s->setPosition(568, 320);
    scene->addChild(s);
    gltest::Picture pic = frame(1.0 / 60);
    for (int i = 0; i < 30; ++i) pic = frame(1.0 / 60);
    int said = 0;
    for (const auto& l : log.lines) said += l.find("cut.png") != std::string::npos;
    EXPECT_EQ(said, 1) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(s->getSpriteFrame()->getTexture()->failed());
    EXPECT_FALSE(s->getSpriteFrame()->getTexture()->canReloadPixels());
    const auto* p = render::GlRenderer::PLACEHOLDER;
    EXPECT_TRUE(near(pic.at(568, 320), p[0], p[1], p[2])) << pic.at(568, 320);
    EXPECT_TRUE(near(pic.at(568 + 40, 320), 0, 0, 0)) << "only where the picture stands";
}

TEST_F(GlRendererTest, TheFlatColourProgramDrawsWithGlBetweenBatches) {
    GlProgram* p = ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_U_COLOR);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->isValid());
    EXPECT_EQ(ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_U_COLOR), p);
    int colour = p->getUniformLocation(ShaderCache::UNIFORM_NAME_COLOR);
    ASSERT_GE(colour, 0);
    EXPECT_EQ(glGetAttribLocation(p->getProgram(), GlProgram::ATTRIBUTE_NAME_POSITION),
              int(GlProgram::VERTEX_ATTRIB_POSITION));

    renderer->requestCapture();
    renderer->beginFrame();
    fill({0, 0, 1, 1});
    // The blue fill may still be waiting in the batch, which direct GL calls bypass. Without the
    // flush it could go out after the red square and cover it.
    renderer->flush();
    // What the physics debug drawing does: program, built-ins, colour, attribute 0.
    p->use();
    p->setUniformsForBuiltins();
    GlProgram::enableVertexAttribs(GlProgram::VERTEX_ATTRIB_FLAG_POSITION);
    p->setUniformLocationWith4f(colour, 1, 0, 0, 0.5f);
    const float square[8] = {100, 100, 200, 100, 100, 200, 200, 200};
    // In ES 2 a pointer into the program's own memory works only while no array buffer is bound;
    // otherwise it would be taken as an offset into that buffer.
    glVertexAttribPointer(GlProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, square);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The renderer cannot see this draw, so it is reported by hand. The totals below are fill,
    // square and triangle: 3 batches and 6 + 4 + 3 = 13 vertices.
    renderer->addStats(1, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // And the renderer carries on afterwards.
    Vec2 v[3] = {{500, 500}, {600, 500}, {500, 600}};
    renderer->drawTriangles(v, 3, {0, 1, 0, 1});
    renderer->endFrame();
    auto pic = capture();
    EXPECT_TRUE(near(pic.at(150, 150), 128, 0, 128, 3)) << pic.at(150, 150);
    EXPECT_TRUE(near(pic.at(520, 520), 0, 255, 0)) << pic.at(520, 520);
    EXPECT_TRUE(near(pic.at(50, 50), 0, 0, 255)) << pic.at(50, 50);
    EXPECT_EQ(renderer->stats().batches, 3);
    EXPECT_EQ(renderer->stats().vertices, 13);
    EXPECT_EQ(ShaderCache::instance().getProgram("NoSuchProgram"), nullptr);
}

TEST_F(GlRendererTest, FlatColourPrimitivesDrawInOrderWithTheBatchesAndCountNothing) {
    renderer->requestCapture();
    renderer->beginFrame();
    fill({0, 0, 1, 1});
    // A half-alpha red fan over the blue, then a green outline around it.
    const Vec2 square[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    // No flush() comes before this: drawPrimitive() keeps the order itself, as the half red
    // blended over the batched blue shows, (128, 0, 128) at the centre.
    EXPECT_EQ(renderer->drawPrimitive(Primitive::TriangleFan, square, 4, {1, 0, 0, 0.5f}), 0u);
    EXPECT_EQ(renderer->drawPrimitive(Primitive::LineLoop, square, 4, {0, 1, 0, 1}), 0u);
    const Vec2 line[2] = {{300, 50}, {300, 250}};
    EXPECT_EQ(renderer->drawPrimitive(Primitive::Lines, line, 2, {1, 1, 1, 1}), 0u);
    // Batched drawing carries on above them.
    Vec2 v[3] = {{500, 500}, {600, 500}, {500, 600}};
    renderer->drawTriangles(v, 3, {1, 1, 0, 1});
    renderer->endFrame();
    auto pic = capture();
    EXPECT_TRUE(near(pic.at(150, 150), 128, 0, 128, 3)) << pic.at(150, 150);
    EXPECT_TRUE(near(pic.at(520, 520), 255, 255, 0)) << pic.at(520, 520);
    EXPECT_TRUE(near(pic.at(50, 50), 0, 0, 255)) << pic.at(50, 50);
    // Somewhere on the outline's left edge and on the white line, whichever pixel GL lit.
    bool outline = false, white = false;
    for (int y = 120; y < 180; ++y)
        for (int x = 98; x <= 102; ++x) outline = outline || near(pic.at(x, y), 0, 255, 0, 3);
    for (int x = 298; x <= 302; ++x) white = white || near(pic.at(x, 150), 255, 255, 255, 3);
    EXPECT_TRUE(outline);
    EXPECT_TRUE(white);
    EXPECT_EQ(renderer->stats().batches, 2) << "the caller counts its primitives itself";
}

TEST_F(GlRendererTest, WithoutAContextTheShaderCacheHandsOutAnInertProgram) {
    // Drops programs built while the context was there; otherwise the cache could hand one of
    // those out below instead of making a new one.
    ShaderCache::instance().clear();
    view->close();
    test::LogCapture log;
    GlProgram* p = ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_U_COLOR);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isValid());
    EXPECT_EQ(p->getUniformLocation(ShaderCache::UNIFORM_NAME_COLOR), -1);
    p->use();
    p->setUniformsForBuiltins();  // harmless
    // The same pointer and the single log line show that the inert program is cached: the failure
    // is not tried and reported again on each request.
    EXPECT_EQ(ShaderCache::instance().getProgram(ShaderCache::SHADER_NAME_POSITION_U_COLOR), p);
    EXPECT_EQ(log.lines.size(), 1u);
    // The cache outlives this test, so the inert program is removed before a later test with a
    // context could be given it.
    ShaderCache::instance().clear();
}

TEST(ShaderCacheProjection, MapsTheDesignRectangleOntoClipSpace) {
    render::Mat4 m = ShaderCache::ortho(1136, 640);
    // The matrix is stored by columns, with the translation in m[12] and m[13]. x maps to 2 * x /
    // 1136 - 1, so 0, 568 and 1136 become -1, 0 and 1; y does the same over 640.
    auto apply = [&](float x, float y) {
        return Vec2{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]};
    };
    EXPECT_EQ(apply(0, 0), Vec2(-1, -1));
    EXPECT_EQ(apply(1136, 640), Vec2(1, 1));
    EXPECT_EQ(apply(568, 320), Vec2(0, 0));
}

}  // namespace
