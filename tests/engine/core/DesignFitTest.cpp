// Where the design area sits on frames of every shape, and frame points back in
// design pixels: exact fit stretches, show-all keeps the shape with even bars.
#include "engine/director/DesignFit.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

constexpr Size DESIGN{1136, 640};
using P = ResolutionPolicy;

std::string str(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST(DesignFit, TheViewportOfEachFrameShape) {
    struct Case {
        Size frame;
        P policy;
        PixelRect want;
    };
    const Case cases[] = {
        {{1136, 640}, P::SHOW_ALL, {0, 0, 1136, 640}},    // the design size: no bars
        {{568, 320}, P::SHOW_ALL, {0, 0, 568, 320}},      // the same shape, smaller
        {{1280, 800}, P::SHOW_ALL, {0, 39, 1280, 721}},   // a Steam Deck: bars top and bottom
        {{900, 700}, P::SHOW_ALL, {0, 96, 900, 507}},     // squarer still
        {{1920, 1080}, P::SHOW_ALL, {1, 0, 1917, 1080}},  // 16:9 is a little wider than 1136:640
        {{2272, 640}, P::SHOW_ALL, {568, 0, 1136, 640}},  // twice as wide: bars left and right
        {{1281, 640}, P::SHOW_ALL, {72, 0, 1136, 640}},   // the odd pixel goes to the right
        {{1280, 800}, P::EXACT_FIT, {0, 0, 1280, 800}},   // the phone: stretched
        {{0, 0}, P::SHOW_ALL, {0, 0, 0, 0}},              // nothing to draw on
        {{0, 0}, P::EXACT_FIT, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PixelRect got = DesignFit::viewport(c.frame, DESIGN, c.policy);
        EXPECT_EQ(got, c.want) << c.frame.width << "x" << c.frame.height << ": got " << str(got);
    }
}

TEST(DesignFit, ShowAllKeepsTheShapeOnEveryFrame) {
    // A round orange stays round: both axes scale alike, to the pixel.
    for (Size frame : {Size{1280, 800}, Size{900, 700}, Size{1920, 1080}, Size{640, 1136},
                       Size{3000, 700}, Size{64, 64}}) {
        PixelRect r = DesignFit::viewport(frame, DESIGN, P::SHOW_ALL);
        double sx = r.width / DESIGN.width, sy = r.height / DESIGN.height;
        EXPECT_NEAR(sx, sy, 1.0 / DESIGN.height) << frame.width << "x" << frame.height;
        // One side fills the frame; the bars of the other are even to a pixel.
        EXPECT_TRUE(r.width == int(frame.width) || r.height == int(frame.height));
        EXPECT_LE(std::abs((int(frame.width) - r.width - r.x) - r.x), 1);
        EXPECT_LE(std::abs((int(frame.height) - r.height - r.y) - r.y), 1);
    }
}

TEST(DesignFit, FramePointsBecomeDesignPixels) {
    struct Case {
        Vec2 point;  // y down
        Size frame;
        P policy;
        Vec2 want;  // y up
    };
    const Case cases[] = {
        {{0, 0}, {1136, 640}, P::SHOW_ALL, {0, 640}},
        {{1136, 640}, {1136, 640}, P::SHOW_ALL, {1136, 0}},
        {{284, 80}, {568, 320}, P::SHOW_ALL, {568, 480}},
        // 1280 x 800: the design area is rows 40 to 760 from the top.
        {{0, 40}, {1280, 800}, P::SHOW_ALL, {0, 640}},
        {{1280, 761}, {1280, 800}, P::SHOW_ALL, {1136, 0}},
        {{640, 10}, {1280, 800}, P::SHOW_ALL, {568, 640}},  // in the top bar: the top edge
        {{640, 799}, {1280, 800}, P::SHOW_ALL, {568, 0}},   // in the bottom bar: the bottom
        {{0, 604}, {900, 700}, P::SHOW_ALL, {0, 0}},        // the design area's corners
        {{900, 97}, {900, 700}, P::SHOW_ALL, {1136, 640}},
        {{568, 100}, {2272, 640}, P::SHOW_ALL, {0, 540}},  // in the left bar
        {{1136, 320}, {2272, 640}, P::SHOW_ALL, {568, 320}},
        // Exact fit: the axes scale apart, and nothing is clamped.
        {{1000, 100}, {2000, 400}, P::EXACT_FIT, {568, 480}},
        {{640, 400}, {1280, 800}, P::EXACT_FIT, {568, 320}},
        {{10, 10}, {0, 0}, P::SHOW_ALL, {0, 0}},  // a zero-sized frame maps nothing
        {{10, 10}, {0, 0}, P::EXACT_FIT, {0, 0}},
    };
    for (const Case& c : cases) {
        Vec2 got = DesignFit::frameToDesign(c.point, c.frame, DESIGN, c.policy);
        EXPECT_NEAR(got.x, c.want.x, 1e-3)
            << c.point.x << "," << c.point.y << " on " << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(got.y, c.want.y, 1e-3)
            << c.point.x << "," << c.point.y << " on " << c.frame.width << "x" << c.frame.height;
    }
}

TEST(DesignFit, APointDrawnIsThePointTouched) {
    // A design point drawn through the viewport, then touched there, comes back itself.
    for (Size frame : {Size{1280, 800}, Size{900, 700}, Size{1920, 1080}, Size{2272, 640}}) {
        PixelRect r = DesignFit::viewport(frame, DESIGN, P::SHOW_ALL);
        for (Vec2 d : {Vec2{0, 0}, Vec2{568, 320}, Vec2{1136, 640}, Vec2{100, 500}}) {
            float fx = r.x + d.x * r.width / DESIGN.width;
            float fyUp = r.y + d.y * r.height / DESIGN.height;
            Vec2 back =
                DesignFit::frameToDesign({fx, frame.height - fyUp}, frame, DESIGN, P::SHOW_ALL);
            EXPECT_NEAR(back.x, d.x, 1e-3);
            EXPECT_NEAR(back.y, d.y, 1e-3);
        }
    }
}

}  // namespace
