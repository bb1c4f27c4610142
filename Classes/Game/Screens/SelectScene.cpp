// The level selection screen.
#include "Game/Screens/SelectScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/GameScene/GameScene.h"
#include "Game/Screens/HomeScene.h"
#include "GameGlobals.h"
#include "LevelRecords.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "engine/trace/Dump.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"

using namespace engine;

namespace {

// Builds the screen from the stored progress: the highest open level and its scores are read
// first, then three interface trees are loaded and their icons found by name. Each open icon gets
// its level number as tag, and a tap later uses that tag to find the icon's page and the level to
// start. Buttons take another path, through btnCallBack and their own tags. The two pages stay one
// visible width apart and always get the same move, so one button shows page 2 and the other
// brings page 1 back.
const char* const kFont = "Game/Fornt/NUM.ttf";

// Passed at least once: its own record, or, for progress kept before that record, a
// later level unlocked or a best score above 0.
bool wasPassed(int level, int unlocked, int best) {
    return readLevelPassed(level) || level < unlocked || best > 0;
}

// What a locked icon shows under its lock: the level's number, dimmed.
const Color3B LOCKED_NUMBER{210, 205, 225};

// An interface file's root, or an empty node when the file cannot be read (the
// loader has said why), so that the screen still works without it.
Node* loadOrEmpty(const std::string& file) {
    Node* root = ui::UiFileLoader::createNode(file);
    return root ? root : Node::create();
}

}  // namespace

Scene* SelectScene::createScene() {
    Scene* scene = Scene::create();
    if (SelectScene* layer = SelectScene::create()) scene->addChild(layer);
    return scene;
}

SelectScene* SelectScene::create() {
    return createWith(new (std::nothrow) SelectScene(), [](SelectScene* s) { return s->init(); });
}

SelectScene::~SelectScene() {
    // The section's callback holds `this` and reads its members, so it must be withdrawn before
    // they are destroyed.
    Dump::instance().clearSections(this);
}

bool SelectScene::init() {
    if (!Layer::init()) return false;
    AudioEngine::instance().stopAllEffects();
    const int passed = readPassedLevel();
    // Each score is read once: a bad stored value says so in one line, not two.
    std::vector<int> best(size_t(passed) + 1, 0);
    for (int i = 1; i <= passed; ++i) best[size_t(i)] = readLevelMaxScore(i);

    Size visible = Director::instance().getVisibleSize();
    Sprite* background = Sprite::create("Game/SelectScene/BG.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background);

    selectNode = loadOrEmpty("Game/SelectScene/SelectScene.csb");
    frontNode = loadOrEmpty("Game/SelectScene/FrontNode.csb");
    behindNode = loadOrEmpty("Game/SelectScene/BehindNode.csb");
    behindNode->setPosition(visible.width, 0);
    addChild(frontNode);
    addChild(behindNode);
    addChild(selectNode);

    // The best of the unlocked levels' best scores, not their sum.
    int total = 0;
    for (int i = 1; i <= passed; ++i) total = std::max(total, best[size_t(i)]);
    if (auto* scoreText = dynamic_cast<Label*>(selectNode->getChildByName("scoreText")))
        scoreText->setString(formatNumber("TOTAL SCORE : %d", total));
    // Stars are summed: every level's best pass counts.
    int stars = 0;
    for (int i = 1; i <= passed; ++i) {
        starsOf_.push_back(readLevelStars(i));
        stars += starsOf_.back();
    }
    if (auto* starsText = dynamic_cast<Label*>(selectNode->getChildByName("starsText")))
        starsText->setString(formatNumber("STARS %d", stars) +
                             formatNumber(" / %d", LAST_LEVEL * MOST_STARS));

    for (int i = 1; i <= passed; ++i) {
        Node* page = i <= 12 ? frontNode : behindNode;
        if (Node* lock = page->getChildByName(formatNumber("Lock_%d", i))) lock->setVisible(false);
        Node* icon = page->getChildByName(formatNumber("LevelSptN_%d", i));
        if (!icon) continue;
        icon->setTag(i);
        // A gamepad's d-pad picks the level as it picks a button.
        icon->setFocusable(true);
        unlockedIcons_.push_back(icon);
        const Size& size = icon->getContentSize();
        if (Label* number = Label::createWithTTF(formatNumber("%d", i), kFont, 50)) {
            number->setPosition(size.width / 2, size.height / 2 + 10);
            icon->addChild(number);
        }
        if (Label* score = Label::createWithTTF(formatNumber("%d", best[size_t(i)]), kFont, 25)) {
            score->setPosition(size.width / 2, size.height / 2 - 25);
            icon->addChild(score);
        }
        // The level's best stars under its icon, a dim slot for each one missing.
        for (int k = 0; k < MOST_STARS; ++k) {
            const bool earned = k < starsOf_[size_t(i - 1)];
            Sprite* star = Sprite::create(earned ? "Game/SelectScene/Star.png"
                                                 : "Game/SelectScene/StarSlot.png");
            star->setName(earned ? "Star" : "StarSlot");
            star->setPosition(size.width / 2 + float(k - 1) * 26, -12);
            icon->addChild(star, 1);
        }
        if (wasPassed(i, passed, best[size_t(i)])) {
            // A passed level says so, also when its best score is 0.
            Sprite* badge = Sprite::create("Game/SelectScene/Passed.png");
            badge->setName("Passed");
            badge->setPosition(size.width - 16, size.height - 16);
            icon->addChild(badge, 1);
            passedLevels_.push_back(i);
        }
    }
    // The locked levels show their number too, dimmed under the lock.
    for (int i = passed + 1; i <= LAST_LEVEL; ++i) {
        Node* page = i <= 12 ? frontNode : behindNode;
        Node* icon = page->getChildByName(formatNumber("LevelSptN_%d", i));
        if (!icon) continue;
        const Size& size = icon->getContentSize();
        if (Label* number = Label::createWithTTF(formatNumber("%d", i), kFont, 50)) {
            number->setColor(LOCKED_NUMBER);
            number->setPosition(size.width / 2, size.height / 2 + 10);
            icon->addChild(number);
        }
    }

    auto handler = [this](Ref* sender, ui::TouchEventType type) { btnCallBack(sender, type); };
    if (auto* go = dynamic_cast<ui::Button*>(frontNode->getChildByName("btnGo")))
        go->addTouchEventListener(handler);
    if (auto* back = dynamic_cast<ui::Button*>(behindNode->getChildByName("btnBack")))
        back->addTouchEventListener(handler);
    if (auto* home = dynamic_cast<ui::Button*>(selectNode->getChildByName("btnHome")))
        home->addTouchEventListener(handler);

    // The level tap never claims the touch, so the buttons above still get it.
    auto* taps = EventListenerTouchOneByOne::create();
    std::vector<Node*> icons = unlockedIcons_;
    taps->onTouchBegan = [this, icons, taps](Touch* touch, Event*) {
        tapLevel(touch->getLocation(), icons, taps);
        return false;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(taps, this);

    Dump::instance().setSection(this, "select", [this] {
        Dump::Json unlocked = Dump::Json::array();
        for (Node* icon : unlockedIcons_) unlocked.push_back(icon->getTag());
        auto* scoreText = dynamic_cast<Label*>(selectNode->getChildByName("scoreText"));
        return Dump::Json{{"unlocked", unlocked},
                          {"passed", passedLevels_},
                          {"totalText", scoreText ? scoreText->getString() : ""},
                          {"stars", starsOf_}};
    });
    return true;
}

void SelectScene::tapLevel(Vec2 location, const std::vector<Node*>& icons,
                           EventListener* listener) {
    for (Node* icon : icons) {
        // Must split the levels as init does: 12 is on page 1, 13 on page 2.
        Node* page = icon->getTag() < 13 ? frontNode : behindNode;
        // Worked out at each tap because the pages slide. With a width of 1136, an icon at x 100
        // on page 2 lies at 1236 before the slide, out of reach, and at 100 after it.
        Vec2 centre = page->convertToWorldSpace(icon->getPosition());
        const Size& size = icon->getContentSize();
        Rect area{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
        if (!area.containsPoint(location)) continue;
        // The old screen stays up during the half-second fade; without this a second tap could
        // start another level.
        listener->setEnabled(false);
        // Set before createScene so that the new scene finds the chosen number in place.
        nowPlayLevelNum = icon->getTag();
        Director::instance().replaceScene(TransitionFade::create(0.5f, GameScene::createScene()));
        return;
    }
}

bool SelectScene::pagesMoving() const {
    // The slide is the only action this class runs on the pages, so a running action means they
    // are between two resting places.
    return frontNode->getNumberOfRunningActions() > 0 ||
           behindNode->getNumberOfRunningActions() > 0;
}

void SelectScene::btnCallBack(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    float width = Director::instance().getVisibleSize().width;
    switch (node->getTag()) {
        case 1:  // page 2 slides in from the right
        case 2:  // page 1 slides back
            // The moves are relative, so a second one during a slide would add to the first: two
            // presses of "btnGo" would carry page 2 from 1136 to -1136, past the screen. Presses
            // during a slide are dropped instead.
            if (pagesMoving()) return;
            // Each page gets its own action. After tag 1 the pages rest at -1136 and 0, and tag 2
            // returns them to 0 and 1136.
            for (Node* page : {frontNode, behindNode})
                page->runAction(
                    MoveBy::create(0.5f, Vec2{node->getTag() == 1 ? -width : width, 0}));
            break;
        case 3:
            Director::instance().replaceScene(
                TransitionCrossFade::create(0.5f, HomeScene::createScene()));
            break;
        default:
            break;
    }
}
