// Menus walked without a pointer: which nodes the d-pad can pick, where each
// direction leads, the ring around the focus, and a press that taps it.
#include "engine/ui/MenuFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/HeadlessScene.h"

using namespace engine;
using D = ui::MenuFocus::Direction;

namespace {

class MenuFocusTest : public testing_support::HeadlessScene {
protected:
    ui::Button* button(const std::string& name, float x, float y) {
        auto* b = ui::Button::create("");
        b->setName(name);
        b->setContentSize({100, 40});
        b->setPosition(x, y);
        b->addTouchEventListener([this, name](Ref*, ui::TouchEventType t) {
            if (t == ui::TouchEventType::ENDED) pressed.push_back(name);
        });
        scene->addChild(b);
        return b;
    }
    std::string focused() const { return focus.focused() ? focus.focused()->getName() : "-"; }

    ui::MenuFocus focus;
    std::vector<std::string> pressed;
};

TEST_F(MenuFocusTest, EachDirectionGoesToTheNearestPickableNodeThatWay) {
    //      top (568, 500)
    // left (300, 320)   middle (568, 320)   right (836, 320)
    //      low (600, 150)
    button("top", 568, 500);
    button("left", 300, 320);
    button("middle", 568, 320);
    button("right", 836, 320);
    button("low", 600, 150);
    ui::Button* hidden = button("hidden", 700, 320);
    hidden->setVisible(false);
    ui::Button* off = button("off", 1500, 320);  // a page beyond the screen's edge
    (void)off;
    ui::Button* dead = button("dead", 568, 400);
    dead->setTouchEnabled(false);
    Node* icon = Sprite::create();
    icon->setName("icon");
    icon->setContentSize({60, 60});
    icon->setPosition(300, 150);
    scene->addChild(icon);
    EXPECT_EQ(focused(), "-");
    focus.walk(D::Left);  // the first step: the node nearest the middle, whatever the way
    EXPECT_EQ(focused(), "middle");
    struct Step {
        D way;
        const char* lands;
    };
    const Step steps[] = {
        {D::Right, "right"},  // over the hidden one
        {D::Right, "right"},  // nothing further that way (the off-screen one does not count)
        {D::Left, "middle"}, {D::Up, "top"},  // past the button that takes no touch
        {D::Down, "middle"}, {D::Down, "low"},
        {D::Left, "middle"},  // the sprite straight left is no button: the nearest one that way
        {D::Down, "low"},
    };
    for (const Step& s : steps) {
        focus.walk(s.way);
        EXPECT_EQ(focused(), s.lands);
    }
    icon->setFocusable(true);  // unless it is marked focusable (a level icon)
    focus.walk(D::Left);
    EXPECT_EQ(focused(), "icon");
}

TEST_F(MenuFocusTest, TheRingSurroundsTheFocusAndFollowsItAndAPressTapsIt) {
    ui::Button* play = button("play", 568, 320);
    focus.walk(D::Down);
    ASSERT_NE(focus.ring(), nullptr);
    EXPECT_EQ(focus.ring()->getParent(), scene);
    ASSERT_EQ(focus.ring()->getSegments().size(), 4u);
    // The button covers 518..618 x 300..340; the ring runs 6 pixels outside it.
    auto bounds = [&] {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& s : focus.ring()->getSegments())
            for (Vec2 p : {s.from, s.to})
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                y1 = std::max(y1, p.y);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    EXPECT_EQ(bounds(), Rect(512, 294, 112, 52));
    play->setPosition(568, 100);  // it moves (a page sliding): the ring goes with it
    focus.update();
    EXPECT_EQ(bounds(), Rect(512, 74, 112, 52));

    EXPECT_TRUE(focus.press());
    EXPECT_EQ(pressed, std::vector<std::string>{"play"});
    EXPECT_FALSE(Director::instance().getEventDispatcher().isTouchDown()) << "lifted again";

    play->setVisible(false);  // gone from the screen: no focus, no ring
    focus.update();
    EXPECT_EQ(focused(), "-");
    EXPECT_EQ(focus.ring(), nullptr);
    EXPECT_FALSE(focus.press());
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuFocusTest, ANewScreenStartsWithoutTheFocusOfTheOldOne) {
    button("old", 568, 320);
    focus.walk(D::Up);
    ASSERT_EQ(focused(), "old");
    Scene* next = Scene::create();
    Director::instance().replaceScene(next);
    frame(1.0 / 60);
    ASSERT_EQ(Director::instance().getRunningScene(), next);
    focus.update();
    EXPECT_EQ(focused(), "-");
    EXPECT_FALSE(focus.press());
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
