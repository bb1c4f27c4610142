// The physics debug renderer: what each operation hands the renderer and counts,
// the GL error line, and the debug drawing of a level switched on and off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GLES-Render/GLESDebugDraw.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "game/level/LevelFixture.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Records the flat-colour primitives; can report a GL error for the next one.
struct PrimitiveRecorder : Renderer {
    struct Primitive {
        // Qualified because the enclosing struct hides the engine's type of the same name.
        engine::Primitive mode;
        std::vector<Vec2> vertices;
        Color4F colour;
    };
    std::vector<Primitive> primitives;
    // Handed out by the next drawPrimitive call and then reset to 0, so one setting fails exactly
    // one call.
    unsigned nextError = 0;
    // Clearing here means that after a frame the list holds only what that frame drew.
    void beginFrame() override {
        resetStats();
        primitives.clear();
    }
    void endFrame() override {}
    void drawQuad(Texture*, const QuadVertex[4]) override {}
    void drawTriangles(const Vec2*, size_t, Color4F) override {}
    void beginGroup(float) override {}
    void endGroup() override {}
    void flush() override {}
    bool wantsPixels() const override { return false; }
    unsigned drawPrimitive(engine::Primitive mode, const Vec2* v, size_t n, Color4F c) override {
        // The vertices are copied, so the record outlives the caller's array. Nothing is added to
        // stats() here.
        primitives.push_back({mode, std::vector<Vec2>(v, v + n), c});
        return std::exchange(nextError, 0u);
    }
};

// Compares with a tolerance, since colours such as 0.4 and 0.2 have no exact float form.
bool sameColour(Color4F a, Color4F b) {
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f &&
           std::abs(a.b - b.b) < 1e-6f && std::abs(a.a - b.a) < 1e-6f;
}

}  // namespace

class DebugDraw : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Installed after the base set-up, so a test that needs another renderer replaces it in
        // its own body.
        Director::instance().setRenderer(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the director must let go of it before the
        // fixture is destroyed.
        Director::instance().setRenderer(nullptr);
        LevelFixture::TearDown();
    }
    PrimitiveRecorder recorder;
};

TEST_F(DebugDraw, EachOperationCountsItsBatchesAndVerticesEvenUnderTheNullRenderer) {
    Director::instance().setRenderer(nullptr);  // the null renderer tests and headless runs use
    // Fetched after the switch above; taken earlier, it would refer to the recorder.
    Renderer& renderer = Director::instance().getRenderer();
    GLESDebugDraw draw(64);
    const b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const b2Color c(1, 0.5f, 0.25f);
    b2AABB box;
    box.lowerBound = {0, 0};
    box.upperBound = {1, 1};
    struct Case {
        const char* operation;
        std::function<void()> run;
        int batches, vertices;
    };
    // Solid shapes cost one batch per part. A solid polygon is a fill and an outline, 4 + 4 = 8
    // vertices; a solid circle is a fill, an outline and a radius line, 16 + 16 + 2 = 34. A
    // transform is two axes of two vertices each, and a string draws nothing.
    const Case cases[] = {
        {"DrawPolygon", [&] { draw.DrawPolygon(square, 4, c); }, 1, 4},
        {"DrawSolidPolygon", [&] { draw.DrawSolidPolygon(square, 4, c); }, 2, 8},
        {"DrawCircle",
         [&] {
             draw.DrawCircle({1, 1}, 0.5f, c);
         },
         1, 16},
        {"DrawSolidCircle",
         [&] {
             draw.DrawSolidCircle({1, 1}, 0.5f, {1, 0}, c);
         },
         3, 34},
        {"DrawSegment",
         [&] {
             draw.DrawSegment({0, 0}, {1, 1}, c);
         },
         1, 2},
        {"DrawTransform",
         [&] {
             draw.DrawTransform(b2Transform({1, 1}, b2Rot(0.3f)));
         },
         2, 4},
        {"DrawPoint",
         [&] {
             draw.DrawPoint({1, 1}, 5, c);
         },
         1, 1},
        {"DrawString", [&] { draw.DrawString(10, 10, "%d bodies", 3); }, 0, 0},
        {"DrawAABB", [&] { draw.DrawAABB(&box, c); }, 1, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.operation);
        // Starts the counters again, so each case sees only its own operation.
        renderer.beginFrame();
        k.run();
        EXPECT_EQ(renderer.stats().batches, k.batches);
        EXPECT_EQ(renderer.stats().vertices, k.vertices);
    }
}

TEST_F(DebugDraw, VerticesAreScaledToPixelsAndFillsAreHalfColourAtHalfAlpha) {
    // The ratio is pixels per metre, so the corner (1, 3) becomes (64, 192).
    GLESDebugDraw draw(64);
    const b2Vec2 triangle[3] = {{1, 1}, {2, 1}, {1, 3}};
    draw.DrawSolidPolygon(triangle, 3, b2Color(0.8f, 0.4f, 0.2f));
    ASSERT_EQ(recorder.primitives.size(), 2u);
    const auto& fill = recorder.primitives[0];
    const auto& outline = recorder.primitives[1];
    EXPECT_EQ(fill.mode, Primitive::TriangleFan);
    EXPECT_EQ(outline.mode, Primitive::LineLoop);
    const std::vector<Vec2> pixels = {{64, 64}, {128, 64}, {64, 192}};
    EXPECT_EQ(fill.vertices, pixels);
    EXPECT_EQ(outline.vertices, pixels);
    // The fill halves each channel, 0.8 to 0.4 for red, and has alpha 0.5; the outline keeps the
    // full colour and alpha 1.
    EXPECT_TRUE(sameColour(fill.colour, {0.4f, 0.2f, 0.1f, 0.5f}));
    EXPECT_TRUE(sameColour(outline.colour, {0.8f, 0.4f, 0.2f, 1.0f}));

    // No frame is begun in this test, so the earlier primitives have to be dropped by hand.
    recorder.primitives.clear();
    draw.DrawSolidCircle({2, 2}, 0.5f, {0, 1}, b2Color(1, 1, 1));
    ASSERT_EQ(recorder.primitives.size(), 3u);
    // The order is fill, outline, radius line, so index 1 is the outline.
    const auto& circle = recorder.primitives[1].vertices;
    ASSERT_EQ(circle.size(), 16u);
    EXPECT_NEAR(circle[0].x, 160, 1e-3);  // angle 0: centre + radius along x
    // With 16 vertices each step is 22.5 degrees, so vertex 4 lies at 90 degrees: 2 * 64 + 0.5 *
    // 64 = 160 in y.
    EXPECT_NEAR(circle[4].y, 160, 1e-3);  // a quarter turn later
    for (const Vec2& p : circle) EXPECT_NEAR(p.distance({128, 128}), 32, 1e-3);
    const auto& radius = recorder.primitives[2];
    EXPECT_EQ(radius.mode, Primitive::Lines);
    // The axis (0, 1) is scaled by the radius, so the line runs 32 pixels up from the centre.
    EXPECT_EQ(radius.vertices, (std::vector<Vec2>{{128, 128}, {128, 160}}));
}

TEST_F(DebugDraw, AGlErrorIsLoggedWithTheOperationAndDrawingGoesOn) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    GLESDebugDraw draw(64);
    const b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    recorder.nextError = 0x0502;
    draw.DrawPolygon(square, 4, b2Color(1, 1, 1));
    // The error was used up by the first call, so this one succeeds. That gives one log line but
    // two recorded primitives.
    draw.DrawPolygon(square, 4, b2Color(1, 1, 1));
    // The sink holds a reference to the local vector, so it is removed before that goes out of
    // scope.
    setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("OpenGL error 0x0502 in "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("GLESDebugDraw.cpp DrawPolygon "), std::string::npos) << lines[0];
    EXPECT_EQ(recorder.primitives.size(), 2u);
}

TEST_F(DebugDraw, ALevelDrawsItsWorldOverTheSceneOnceSwitchedOn) {
    ASSERT_NE(startLevel(21), nullptr);  // an empty map
    LoadingPhysicalMap* map = layer->physicalMap;
    // The shape takes half sizes in pixels: 32 each way makes a 64-pixel square, 1 m wide at the
    // ratio of 64.
    map->createB2BodyNoSprite({128, 128}, LoadingPhysicalMap::boxShape(32, 32));
    frame(1.0 / 60);
    EXPECT_TRUE(recorder.primitives.empty()) << "off until asked for";

    map->boxDebugDraw();
    ASSERT_NE(map->debugDraw, nullptr);
    // In Box2D the shape flag is 1 and the joint flag is 2, which together make 3.
    EXPECT_EQ(map->debugDraw->GetFlags(), 3u) << "shapes and joints";
    EXPECT_EQ(map->debugDraw->ratio, 64);
    frame(1.0 / 60);
    // A 1 m box centred at (2, 2) m: a 64-pixel square centred at (128, 128), filled and
    // outlined, and nothing else (no bounding boxes, no centres of mass).
    ASSERT_EQ(recorder.primitives.size(), 2u);
    // The centre 128 plus and minus 32, in the corner order that fill and outline share.
    const std::vector<Vec2> square = {{96, 96}, {160, 96}, {160, 160}, {96, 160}};
    for (const auto& p : recorder.primitives) {
        ASSERT_EQ(p.vertices.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(p.vertices[i].x, square[i].x, 1e-3);
            EXPECT_NEAR(p.vertices[i].y, square[i].y, 1e-3);
        }
    }
    // The recorder does not count, so these batches are counted outside its drawPrimitive.
    EXPECT_EQ(recorder.stats().batches, 2);

    map->removeDebugDraw();
    EXPECT_EQ(map->debugDraw, nullptr);
    frame(1.0 / 60);
    EXPECT_TRUE(recorder.primitives.empty());
}

TEST_F(DebugDraw, JointsAreDrawnToo) {
    useMechanismMaps("machines");  // the board on its nail and the car on its wheels
    ASSERT_NE(startLevel(7), nullptr);
    layer->physicalMap->boxDebugDraw();
    frame(1.0 / 60);
    int withJoints = int(recorder.primitives.size());
    // SetFlags replaces the whole mask, so the joints drop out while the same shapes are still
    // drawn, and the next frame must hold fewer primitives.
    layer->physicalMap->debugDraw->SetFlags(b2Draw::e_shapeBit);
    frame(1.0 / 60);
    EXPECT_GT(withJoints, int(recorder.primitives.size()));
}

TEST_F(DebugDraw, F3SwitchesItForThisLevelAndTheNextOnes) {
    ASSERT_NE(startLevel(21), nullptr);
    EXPECT_EQ(layer->physicalMap->debugDraw, nullptr);
    auto& keys = Director::instance().getEventDispatcher();
    keys.dispatchKey(KeyCode::KEY_F3, true);
    // The release must not switch it back; only the press toggles.
    keys.dispatchKey(KeyCode::KEY_F3, false);
    EXPECT_NE(layer->physicalMap->debugDraw, nullptr);
    EXPECT_TRUE(LoadingPhysicalMap::debugDrawForNewMaps());
    // A new scene of a level (a restart) starts with it on.
    layer->removeFromParent();
    // No key is pressed for this level; the setting made by the first F3 is what switches it on.
    ASSERT_NE(startLevel(21), nullptr);
    EXPECT_NE(layer->physicalMap->debugDraw, nullptr);
    keys.dispatchKey(KeyCode::KEY_F3, true);
    EXPECT_EQ(layer->physicalMap->debugDraw, nullptr) << "a second F3 detaches and frees it";
    // The setting is shared by all maps, so ending with it off also keeps it from reaching later
    // tests.
    EXPECT_FALSE(LoadingPhysicalMap::debugDrawForNewMaps());
    frame(1.0 / 60);
    EXPECT_TRUE(recorder.primitives.empty());
}
