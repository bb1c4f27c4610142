// The turned-box test the lasers and glass share: its quick rejection by upright
// bounds never changes an answer. Every circle of a dense sweep around boxes of
// several sizes and turns gets the answer of the exact test alone, hits included.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/GameScene/TurnedBox.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// The exact test with no rejection before it: the point turned back, against the box.
bool exactly(const TurnedBox& t, Vec2 c, float radius) {
    return t.box.intersectsCircle(c.rotatedAround(t.centre, t.cosine, t.sine), radius);
}

struct Case {
    Vec2 centre;
    Size size;
    float rotation;
};

TEST(TurnedBox, RejectingByBoundsGivesTheExactAnswerForEveryCircle) {
    const Case cases[] = {
        {{568, 320}, {1136, 20}, 0},      // a beam across the screen
        {{300, 200}, {900, 20}, -37.5f},  // a turned beam
        {{700, 400}, {24, 128}, 108},     // a tilted pane
        {{0, -500}, {20, 100}, 0},        // a parked beam, below the screen
        {{100, 100}, {20, 300}, 90},      // on its side
        {{4000, 2500}, {60, 8}, 45},      // far out, where rounding is coarser
    };
    int hits = 0, tested = 0;
    for (const Case& k : cases) {
        const TurnedBox t(k.centre, k.size, k.rotation);
        const float span = std::max(k.size.width, k.size.height);
        for (float radius : {0.0f, 5.0f, 40.0f, -12.0f}) {
            for (int i = -60; i <= 60; ++i) {
                for (int j = -60; j <= 60; ++j) {
                    const Vec2 c{k.centre.x + span * 0.0125f * float(i),
                                 k.centre.y + span * 0.0125f * float(j)};
                    const bool hit = exactly(t, c, radius);
                    ASSERT_EQ(t.meetsCircle(c, radius), hit)
                        << "box at " << k.centre.x << "," << k.centre.y << " turned " << k.rotation
                        << ", circle at " << c.x << "," << c.y << " r " << radius;
                    hits += hit;
                    ++tested;
                }
            }
        }
    }
    // The sweep reaches inside and well outside every box.
    EXPECT_GT(hits, tested / 20);
    EXPECT_LT(hits, tested / 2);
}

TEST(TurnedBox, CirclesJustTouchingAnEdgeAreHitsAndJustClearAreNot) {
    // Upright and turned a quarter: an edge 10 from the centre, circles of radius 5.
    const struct {
        float rotation;
        Vec2 touching, clear;
    } cases[] = {
        {0, {115, 100}, {115.01f, 100}},
        {90, {100, 115}, {100, 115.01f}},
    };
    for (const auto& k : cases) {
        const TurnedBox t({100, 100}, {20, 60}, k.rotation);
        EXPECT_TRUE(t.meetsCircle(k.touching, 5)) << k.rotation;
        EXPECT_FALSE(t.meetsCircle(k.clear, 5)) << k.rotation;
    }
}

}  // namespace
