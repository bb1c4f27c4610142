// Holding, dragging and releasing the level's objects; the guide lines; the
// start of the hazards after the last drop.
#include <gtest/gtest.h>

#include <limits>

#include "LevelFixture.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/BodyNode.h"

using namespace engine;
using level_test::LevelFixture;

namespace {

// Walks the world's own list, so static bodies count as well. The tests compare the result with an
// earlier count and do not rely on its absolute value.
int bodyCount(b2World* world) {
    int n = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) ++n;
    return n;
}

// Touches sent through the director's dispatcher reach the layer by way of its listener and so
// obey whether that is enabled. Tests that call onTouchBegan or onTouchEnded directly go round it.
EventDispatcher& touches() {
    return Director::instance().getEventDispatcher();
}

}  // namespace

// The layer holds one object in fallSpt while the others wait in fallSptVector. A release that is
// accepted gives the held object a body and takes the next one from the front of the row; a
// refused one changes neither. The tests set positions and members directly where a drag would
// only be a detour.
class Placement : public LevelFixture {};

TEST_F(Placement, TheFirstObjectIsHeldAtMidScreenAndTheOthersWaitInARow) {
    ASSERT_NE(startLevel(2), nullptr);
    ASSERT_NE(layer->fallSpt, nullptr);
    EXPECT_EQ(layer->fallSpt->getName(), "cube");
    EXPECT_EQ(layer->fallSpt->getPosition(), (Vec2{568, 480}));
    EXPECT_EQ(layer->fallSpt->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(layer->fallSpt->getScaleX(), 1);
    EXPECT_FLOAT_EQ(layer->minHeight, 300);
    EXPECT_FLOAT_EQ(layer->maxHeight, 575);
    const std::vector<std::string> names = {"cube",       "orange", "triangle",   "roundSoil",
                                            "squareSoil", "bomb",   "bigIronBall"};
    // Seven wait and one is held, which makes the eight objects this level offers.
    ASSERT_EQ(layer->fallSptVector.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        Sprite* s = layer->fallSptVector[i];
        EXPECT_EQ(s->getName(), names[i]);
        // The centres are 70 px apart, starting at 60, so the seventh object waits at x 480.
        EXPECT_EQ(s->getPosition(), (Vec2{60 + 70.0f * i, 550})) << i;
        // Width and height are scaled separately, so each picture fills a square of 50 px whatever
        // its proportions.
        EXPECT_FLOAT_EQ(s->getContentSize().width * s->getScaleX(), 50) << i;
        EXPECT_FLOAT_EQ(s->getContentSize().height * s->getScaleY(), 50) << i;
        EXPECT_EQ(s->getLocalZOrder(), 1);
    }
}

TEST_F(Placement, TheNextObjectIsMovedIntoTheAllowedBand) {
    ASSERT_NE(startLevel(2), nullptr);
    // The object's edges, not its centre, must stay in the band: with a picture of 100 px, x runs
    // from 50 to 1086 and y from minHeight + 50 to 525. Both height tests look at the position
    // asked for. At 480 with a minimum of 560 only the bottom test applies, giving 560 + 50 = 610.
    // At 540 with a minimum of 600 the top edge is at 590, beyond 575, so the result is 525.
    struct Case {
        Vec2 p;
        float minHeight;
        Vec2 expected;
    };
    // The cube's picture is 100 x 100; maxHeight is 575.
    const Case cases[] = {
        {{568, 480}, 300, {568, 480}},   {{10, 480}, 300, {50, 480}},
        {{1130, 480}, 300, {1086, 480}}, {{568, 100}, 300, {568, 350}},
        {{568, 560}, 300, {568, 525}},   {{600, 480}, 560, {600, 610}},  // pushed up past the top
        {{600, 540}, 600, {600, 525}},  // both tests apply: the top one wins
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithSpriteFrameName("object_1_1.png");
        // Half size, as a waiting cube is shown in the row. Being taken up must bring it back to
        // full size.
        s->setScale(0.5f);
        layer->addChild(s, 1);
        // Put at the front because updateFallSpt takes the first object of the row.
        layer->fallSptVector.insert(layer->fallSptVector.begin(), s);
        layer->minHeight = c.minHeight;
        Vec2 p = c.p;
        layer->updateFallSpt(p);
        EXPECT_EQ(layer->fallSpt, s);
        EXPECT_EQ(s->getPosition(), c.expected) << c.p.x << "," << c.p.y << " min " << c.minHeight;
        EXPECT_FLOAT_EQ(s->getScaleX(), 1);
        EXPECT_EQ(p, c.p) << "the argument is not changed";
    }
}

TEST_F(Placement, KindCodesThatNameNoObjectAreSkipped) {
    // The fixture row of level 7 lists the codes 9, 1, 0 and -2.
    ASSERT_NE(startLevel(7), nullptr);
    ASSERT_NE(layer->fallSpt, nullptr);
    EXPECT_EQ(layer->fallSpt->getName(), "cube");
    // Of the four codes only 1 makes an object, and that one is held, so nothing is left to wait.
    EXPECT_TRUE(layer->fallSptVector.empty());
}

TEST_F(Placement, ALevelWithoutObjectsHoldsNothingAndClaimsNoTouch) {
    ASSERT_NE(startLevel(21), nullptr);
    EXPECT_EQ(layer->fallSpt, nullptr);
    EXPECT_FLOAT_EQ(layer->minHeight, 0);
    // Enabled here so that the touch is turned down for want of a held object and not because the
    // listener is off.
    layer->touchListener->setEnabled(true);
    auto& hat = watch("TurnOffBtnHat");
    EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
    touches().dispatchTouchBegan({500, 500});
    touches().dispatchTouchEnded({500, 500});
    EXPECT_TRUE(hat.empty());
}

TEST_F(Placement, TouchesAreIgnoredUntilTheListenerIsEnabled) {
    ASSERT_NE(startLevel(2), nullptr);
    EXPECT_FALSE(layer->touchListener->isEnabled());
    // The list returned is kept by reference and grows as the event is sent, so it can be fetched
    // before the touches and checked after them.
    auto& hat = watch("TurnOffBtnHat");
    touches().dispatchTouchBegan({500, 500});
    touches().dispatchTouchMoved({400, 400});
    touches().dispatchTouchEnded({400, 400});
    EXPECT_TRUE(hat.empty());
    EXPECT_EQ(layer->fallSpt->getPosition(), (Vec2{568, 480}));
}

TEST_F(Placement, ADragFollowsTheFingersMotionAndStaysInTheBand) {
    ASSERT_NE(startLevel(2), nullptr);
    layer->touchListener->setEnabled(true);
    auto& hat = watch("TurnOffBtnHat");
    Sprite* held = layer->fallSpt;
    // The touch need not be on the object.
    touches().dispatchTouchBegan({900, 150});
    EXPECT_EQ(hat.size(), 1u);
    // While it is dragged the object is drawn at 4, above its resting order of 2. An accepted
    // release puts it at 1.
    EXPECT_EQ(held->getLocalZOrder(), 4);
    touches().dispatchTouchMoved({880, 160});
    // The finger moved by (-20, +10), and that difference is added to (568, 480). The finger's own
    // position does not matter.
    EXPECT_EQ(held->getPosition(), (Vec2{548, 490}));
    touches().dispatchTouchMoved({-2000, -3000});  // far beyond the band's corner
    // Held back at the lower left corner of the band: half the picture from the left edge, and 300
    // + 50 in height.
    EXPECT_EQ(held->getPosition(), (Vec2{50, 350}));
    touches().dispatchTouchMoved({5000, 5000});
    // The opposite corner: 1136 - 50 across and 575 - 50 up.
    EXPECT_EQ(held->getPosition(), (Vec2{1086, 525}));
}

TEST_F(Placement, AReleaseNearAnOrangeIsRefusedAndAwayFromItAccepted) {
    ASSERT_NE(startLevel(2), nullptr);
    advance(0.5);  // the shelf's orange settles at (300, 458)
    layer->touchListener->setEnabled(true);
    Sprite* held = layer->fallSpt;
    const int bodies = bodyCount(layer->world);

    touches().dispatchTouchBegan({568, 480});
    touches().dispatchTouchMoved({300, 480});  // 268 to the left: over the orange
    // The tint already answers during the drag, before the finger is lifted.
    EXPECT_EQ(held->getColor(), GameTouchBase::BLOCKED_TINT);
    touches().dispatchTouchEnded({300, 480});
    EXPECT_EQ(layer->fallSpt, held) << "a refused object stays held";
    EXPECT_EQ(held->getLocalZOrder(), 4);
    EXPECT_EQ(bodyCount(layer->world), bodies);

    // The refused object stayed at (300, 480), so a new touch can pick it up there and move it 400
    // to the right.
    touches().dispatchTouchBegan({300, 480});
    touches().dispatchTouchMoved({700, 480});
    EXPECT_EQ(held->getColor(), GameTouchBase::FREE_TINT);
    touches().dispatchTouchEnded({700, 480});
    EXPECT_EQ(bodyCount(layer->world), bodies + 1);
    EXPECT_EQ(held->getLocalZOrder(), 1);
    // Box2D puts a new body at the head of its list, so the first entry is the one this release
    // created.
    EXPECT_EQ(getBodyNode(layer->world->GetBodyList()), held);
    // The next object is held where the last one was released, and is blocked by it.
    ASSERT_NE(layer->fallSpt, nullptr);
    EXPECT_NE(layer->fallSpt, held);
    EXPECT_EQ(layer->fallSpt->getPosition(), (Vec2{700, 480}));
    EXPECT_EQ(layer->fallSpt->getColor(), GameTouchBase::BLOCKED_TINT);
    // The release clears the guide lines. Those of the next object are drawn by a later frame, and
    // none has run yet.
    EXPECT_TRUE(layer->aiderLineNode->getSegments().empty());
    EXPECT_EQ(layer->fallSptVector.size(), 6u);
    // The row moves up to fill the gap, so its new first object stands in the first place again.
    EXPECT_EQ(layer->fallSptVector.front()->getPosition(), (Vec2{60, 550}));
}

TEST_F(Placement, TheHeldObjectsTintFollowsTheSceneUnderItWhileItIsNotMoved) {
    ASSERT_NE(startLevel(2), nullptr);
    advance(0.5);
    layer->touchListener->setEnabled(true);
    touches().dispatchTouchBegan({568, 480});
    touches().dispatchTouchMoved({700, 480});
    touches().dispatchTouchEnded({700, 480});
    Sprite* next = layer->fallSpt;
    ASSERT_NE(next, nullptr);
    // Spawned over the cube just dropped: red, until the cube has fallen away.
    EXPECT_EQ(next->getColor(), GameTouchBase::BLOCKED_TINT);
    // No touch is sent in this time, so a changed tint can only come from the check made as frames
    // pass.
    advance(1.5);
    EXPECT_EQ(next->getPosition(), (Vec2{700, 480})) << "nobody moved it";
    EXPECT_EQ(next->getColor(), GameTouchBase::FREE_TINT);
    EXPECT_TRUE(layer->updateCheckAllowFall()) << "white means it may be dropped";
    // An orange brought under it turns it red again at the next frame.
    b2Body* orange = layer->physicalMap->oranges[0]->getOrangeBody();
    ASSERT_NE(orange, nullptr);
    // The body is placed in metres, its sprite below in pixels. Both are moved so that they agree
    // when the next frame runs.
    orange->SetTransform({toMeters(700), toMeters(470)}, 0);
    orange->SetType(b2_staticBody);  // keep it there
    layer->physicalMap->oranges[0]->setPosition(700, 470);
    frame(1.0 / 60);
    EXPECT_EQ(next->getColor(), GameTouchBase::BLOCKED_TINT);
}

TEST_F(Placement, ADeadOrangeBlocksOnlyNearTheOrigin) {
    ASSERT_NE(startLevel(2), nullptr);
    advance(0.5);
    ASSERT_EQ(layer->physicalMap->oranges.size(), 1u);
    Sprite* held = layer->fallSpt;
    // Set directly, past the limits of a drag, 22 px above the orange that has settled at (300,
    // 458).
    held->setPosition(300, 480);
    EXPECT_FALSE(layer->updateCheckAllowFall());
    // State 0 marks the orange as dead. Its sprite has not moved, yet the place over it is free at
    // once.
    layer->physicalMap->oranges[0]->orangeState = 0;
    EXPECT_TRUE(layer->updateCheckAllowFall());
    EXPECT_EQ(held->getColor(), GameTouchBase::FREE_TINT);
    held->setPosition(80, 60);  // outside the band, but the test looks only at places
    // This spot is exactly 100 px from the origin, as 80, 60 and 100 form a right triangle, and
    // that is near enough to be blocked.
    EXPECT_FALSE(layer->updateCheckAllowFall());
}

TEST_F(Placement, GuideLinesEndOnWhatIsBelowOrOneScreenLower) {
    ASSERT_NE(startLevel(22), nullptr);  // two polylines at y 200, x 100-300 and 700-900
    Sprite* held = layer->fallSpt;       // a cube of 100 x 100 at (568, 480)
    frame(1.0 / 60);
    // A reference to the node's own list, so after the next frame it shows the new lines without
    // being fetched again.
    const auto& segments = layer->aiderLineNode->getSegments();
    // Bottom edge at 430; nothing below: the lines end 640 lower, at -210.
    // 640 / 12 = 53 dashes and a last piece of 4 pixels, for each of the two lines.
    ASSERT_EQ(segments.size(), 2u * 54);
    // The lines run 45 px to each side of the centre, 5 px inside the edges of the cube. A dash is
    // 8 px long and is followed by a gap of 4.
    EXPECT_EQ(segments[0].from, (Vec2{568 - 45, 430}));
    EXPECT_EQ(segments[0].to, (Vec2{568 - 45, 422}));
    // Dash number 53 begins 53 x 12 = 636 below the start, at 430 - 636 = -206, and is cut short
    // at the end of the line.
    EXPECT_EQ(segments[53].from, (Vec2{568 - 45, -206}));
    EXPECT_EQ(segments[53].to, (Vec2{568 - 45, -210}));
    // The left line fills entries 0 to 53, so the right one begins at 54.
    EXPECT_EQ(segments[54].from.x, 568 + 45);
    EXPECT_FLOAT_EQ(segments[0].radius, 1);
    EXPECT_EQ(segments[0].color, (Color4F{1, 1, 0, 1}));

    // Over the polyline drawn right to left: both lines stop on it, 230 lower.
    held->setPosition(800, 480);
    frame(1.0 / 60);
    ASSERT_EQ(segments.size(), 2u * (19 + 1));
    EXPECT_NEAR(segments[19].to.y, 200, 1e-3);
    EXPECT_NEAR(segments[19].from.y, 200 + 2, 1e-3);  // 230 = 19 x 12 + 2
    EXPECT_NEAR(segments[39].to.y, 200, 1e-3);
    EXPECT_FLOAT_EQ(segments[39].to.x, 845);
}

TEST_F(Placement, DrawLineDashesEvery12PixelsAndCoversTheRest) {
    ASSERT_NE(startLevel(2), nullptr);
    // Removes any guide lines already drawn for the held object, so that only the dashes of this
    // call are counted.
    layer->aiderLineNode->clear();
    layer->drawLine({10, 100}, {10, 70});  // 30 = 2 x 12 + 6
    const auto& s = layer->aiderLineNode->getSegments();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].from, (Vec2{10, 100}));
    EXPECT_EQ(s[0].to, (Vec2{10, 92}));
    EXPECT_EQ(s[1].from, (Vec2{10, 88}));
    EXPECT_EQ(s[1].to, (Vec2{10, 80}));
    EXPECT_EQ(s[2].from, (Vec2{10, 76}));
    EXPECT_EQ(s[2].to, (Vec2{10, 70}));
}

TEST_F(Placement, DrawLineBeyondTheLevelDrawsNothing) {
    // Dashes were counted into an int: 1e30 pixels overflowed it, a NaN made no number.
    ASSERT_NE(startLevel(2), nullptr);
    // The three values differ in kind: a finite length no int can hold, an infinite one, and a
    // NaN, for which every ordered comparison is false, so that a test for "too long" alone would
    // let it through.
    for (float far : {-1e30f, -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        layer->aiderLineNode->clear();
        layer->drawLine({10, 100}, {10, far});
        EXPECT_TRUE(layer->aiderLineNode->getSegments().empty()) << far;
    }
}

TEST_F(Placement, TheLevelNineteenPivotBoardCountsAsDropped) {
    ASSERT_NE(startLevel(19), nullptr);
    ASSERT_NE(layer->physicalMap->pivotBoardBody, nullptr);
    ASSERT_EQ(layer->fallenSptVector.size(), 1u);
    // The entry is the board's own sprite, reached through its body, so the board is treated like
    // an object the player has dropped.
    EXPECT_EQ(layer->fallenSptVector[0], getBodyNode(layer->physicalMap->pivotBoardBody));
    // The board lies at (576, 310): holding the cube right above it is refused.
    layer->fallSpt->setPosition(576, 420);
    EXPECT_FALSE(layer->updateCheckAllowFall());
}

TEST_F(Placement, OnOtherLevelsNothingCountsAsDroppedAtTheStart) {
    for (int level : {2, 20}) {
        ASSERT_NE(startLevel(level), nullptr);
        EXPECT_TRUE(layer->fallenSptVector.empty()) << level;
        // Takes the finished level out before the next round builds another.
        layer->removeFromParent();
    }
}

// Each parameter is a level and the seconds its cloud waits after the last drop.
class HazardStart : public LevelFixture,
                    public ::testing::WithParamInterface<std::pair<int, double>> {};

TEST_P(HazardStart, TheCloudComesTheLevelsDelayAfterTheLastDrop) {
    const auto [level, delay] = GetParam();
    ASSERT_NE(startLevel(level), nullptr);
    auto& timing = watch("TurnOffTiming");
    double lastDrop = 0;
    // Eight places for the level with the most objects; levels with fewer leave the loop early.
    // They are spread out so that each drop finds its place free.
    for (float x : {150.0f, 520.0f, 640.0f, 760.0f, 880.0f, 1000.0f, 1080.0f, 460.0f}) {
        if (!layer->fallSpt) break;
        layer->fallSpt->setPosition(x, 540);
        // A blocked place would make the release below do nothing, so a bad position is reported
        // here with its x.
        ASSERT_TRUE(layer->updateCheckAllowFall()) << x;
        // The clock moves only with frames, so the event sent by the release carries exactly this
        // time.
        lastDrop = now();
        layer->onTouchEnded(nullptr, nullptr);
        if (layer->fallSpt) {
            // While an object is still held, the signal for the last drop must not have been sent.
            EXPECT_TRUE(timing.empty());
        }
        advance(1.0);
    }
    EXPECT_EQ(layer->fallSpt, nullptr);
    ASSERT_EQ(timing.size(), 1u);
    EXPECT_DOUBLE_EQ(timing[0], lastDrop);
    // Waits only for what is left of the delay, plus 0.1 s. If 1 s has passed since the last drop
    // and the delay is 2 s, that is 1.1 s more.
    advance(delay + 0.1 - (now() - lastDrop));
    const auto cloud = soundTimes("Game/Sounds/Cloud.mp3");
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_NEAR(cloud[0] - lastDrop, delay, 1.0 / 60 + 1e-9);
    // The cloud may come up to one frame late, as it can only start on a frame, but not early.
    EXPECT_GE(cloud[0] - lastDrop, delay - 1e-9);
    const auto fear = soundTimes("Game/Sounds/Orange1.mp3");
    ASSERT_EQ(fear.size(), 1u);
    EXPECT_DOUBLE_EQ(fear[0], cloud[0]);
}

// Level 2 offers all eight kinds, 13 one iron ball, 3 one cube, 6 three cubes.
INSTANTIATE_TEST_SUITE_P(Levels, HazardStart,
                         ::testing::Values(std::pair{2, 2.0}, std::pair{13, 2.0}, std::pair{3, 6.0},
                                           std::pair{6, 12.0}));

TEST(HazardDelay, DependsOnTheLevel) {
    for (int level = 1; level <= 24; ++level) {
        // Two seconds is the rule; the lists below name the exceptions and share no level.
        float expected = 2.0f;
        if (level == 3 || level == 9 || level == 15 || level == 17 || level == 18 || level == 19)
            expected = 6.0f;
        if (level == 6 || level == 11 || level == 14) expected = 12.0f;
        EXPECT_FLOAT_EQ(GameTouchBase::hazardDelayForLevel(level), expected) << level;
    }
}

TEST_F(Placement, WithNoOrangeAliveAtTheLastDropTheFearIsNotStarted) {
    ASSERT_NE(startLevel(13), nullptr);
    // Set before the release, because this level has a single object and its drop is therefore
    // already the last one.
    layer->orangesAlive = 0;
    layer->fallSpt->setPosition(600, 500);
    layer->onTouchEnded(nullptr, nullptr);
    advance(2.5);
    EXPECT_EQ(soundTimes("Game/Sounds/Cloud.mp3").size(), 1u);
    EXPECT_TRUE(soundTimes("Game/Sounds/Orange1.mp3").empty());
}

TEST_F(Placement, OnlyTheFirstLevelOpensWithTheTipsOverlayOnTop) {
    ASSERT_NE(startLevel(1), nullptr);
    ASSERT_FALSE(layer->getChildren().empty());
    Node* first = nullptr;
    for (Node* c : layer->getChildren())
        if (c->typeName() == "TipsLayer") first = c;
    ASSERT_NE(first, nullptr);
    // Above the 4 of an object being dragged, so the tips cover that too.
    EXPECT_EQ(first->getLocalZOrder(), 5);
    layer->removeFromParent();
    ASSERT_NE(startLevel(2), nullptr);
    for (Node* c : layer->getChildren()) EXPECT_NE(c->typeName(), "TipsLayer");
}

TEST_F(Placement, AGlassPaneBlocksByItsTurnedRectangle) {
    ASSERT_NE(startLevel(21), nullptr);  // an empty level
    LoadingPhysicalMap* map = layer->physicalMap;
    // A pane of 24 x 128, turned 45 degrees clockwise, as the glass loader leaves it.
    Sprite* pane = Sprite::createWithSpriteFrameName("object_1_1.png");
    pane->setContentSize({24, 128});
    pane->setPosition(600, 400);
    pane->setRotation(45);
    map->addChild(pane);
    pane->setName("glass");
    // A default definition gives a static body at the origin, without a turn. The pane's place and
    // angle are found only in its sprite, so the expected results below hold only if the check
    // reads them there.
    b2BodyDef def;
    b2Body* body = layer->world->CreateBody(&def);
    setBodyNode(body, pane);
    map->glassBodies.push_back(body);

    Sprite* held = Sprite::createWithSpriteFrameName("object_1_1.png");  // 100 wide
    layer->addChild(held, 2);
    layer->fallSpt = held;
    const float radius = 50;
    // The truth: the held centre in the pane's own (unturned) space against its picture.
    auto truth = [&](Vec2 p) {
        // Node space has its origin at the pane's lower left corner and undoes both its place and
        // its turn, so the picture is simply 24 by 128 from zero.
        Vec2 local = pane->convertToNodeSpace(p);
        return Rect{0, 0, 24, 128}.intersectsCircle(local, radius);
    };
    // The same with the turn undone the wrong way, to show the cases tell them apart.
    auto mirrored = [&](Vec2 p) {
        Vec2 q = p.rotatedAround({600, 400}, -45 * RADIANS_PER_DEGREE);
        // The unturned pane around its centre: 600 - 12 = 588 and 400 - 64 = 336.
        return Rect{588, 336, 24, 128}.intersectsCircle(q, radius);
    };
    int blocked = 0, free = 0, telling = 0;
    // Tries 17 x 17 places, 20 px apart, up to 160 px from the pane's centre in each direction.
    for (float x = 440; x <= 760; x += 20) {
        for (float y = 240; y <= 560; y += 20) {
            held->setPosition(x, y);
            const bool expected = truth({x, y});
            EXPECT_EQ(layer->updateCheckAllowFall(), !expected) << x << "," << y;
            EXPECT_EQ(held->getColor(),
                      expected ? GameTouchBase::BLOCKED_TINT : GameTouchBase::FREE_TINT);
            (expected ? blocked : free)++;
            // Counts the places where a turn in the wrong direction would give another answer.
            telling += expected != mirrored({x, y});
        }
    }
    // These three keep the grid meaningful: without a blocked place, a free one and one that tells
    // the turns apart, the comparisons above could pass and prove little.
    EXPECT_GT(blocked, 0);
    EXPECT_GT(free, 0);
    EXPECT_GT(telling, 0);
}

TEST_F(Placement, ALaserMachineBlocksWithinTheHeldObjectsWidth) {
    ASSERT_NE(startLevel(21), nullptr);
    Sprite* machine = Sprite::createWithSpriteFrameName("object_1_1.png");
    machine->setContentSize({100, 60});
    machine->setPosition(300, 500);  // its box: x 250 to 350, y 470 to 530
    layer->physicalMap->addChild(machine);
    Sprite* held = Sprite::createWithSpriteFrameName("object_1_1.png");  // 100 wide
    layer->addChild(held, 2);
    layer->fallSpt = held;
    // The same cases run for each of the two machines. The slot is emptied after its round, so the
    // second machine is tested alone.
    for (Sprite** slot : {&layer->physicalMap->laserMachine1, &layer->physicalMap->laserMachine2}) {
        *slot = machine;
        // The box ends at x 350, so this is 110 px away, more than the held object's width of 100.
        // At 440 the gap is 90, and the place is blocked.
        held->setPosition(460, 500);
        EXPECT_TRUE(layer->updateCheckAllowFall());
        held->setPosition(440, 500);
        EXPECT_FALSE(layer->updateCheckAllowFall());
        EXPECT_EQ(held->getColor(), GameTouchBase::BLOCKED_TINT);
        held->setPosition(300, 300);  // 170 below the box
        EXPECT_TRUE(layer->updateCheckAllowFall());
        *slot = nullptr;
    }
}
