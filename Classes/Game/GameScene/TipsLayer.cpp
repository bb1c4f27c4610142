// The first level's tips overlay.
#include "Game/GameScene/TipsLayer.h"

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFileLoader.h"

using namespace engine;

namespace {
// Loads the tips from an interface file into a layer that blocks touches, slides them down into
// place and then starts their timeline. The button reports to btnCallBack, which keeps no page
// counter: whether the node "tipTwo" is visible decides between turning the page and closing.
// Closing posts "BeginGame" and takes the layer off its parent.
const char* const kTipsFile = "Game/GameScene/GameTipsLayer.csb";
}

TipsLayer* TipsLayer::create() {
    return createWith(new (std::nothrow) TipsLayer(), [](TipsLayer* t) { return t->init(); });
}

TipsLayer::~TipsLayer() = default;

bool TipsLayer::init() {
    if (!LayerColor::initWithColor(Color4B{76, 76, 76, 225})) return false;

    // Claims every touch so that neither the level nor its buttons see one.
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(blocker, this);

    Node* root = ui::UiFileLoader::createNode(kTipsFile);
    if (!root) return true;  // the loader has logged it; an empty overlay still blocks
    // Starts one visible height above the resting place (0, 0): with a height of 640 the tips move
    // from y 640 to 0 in one second.
    root->setPosition(0, Director::instance().getVisibleSize().height);
    addChild(root, 1);
    root->runAction(Sequence::create({MoveTo::create(1.0f, Vec2{0, 0}), CallFunc::create([root] {
                                          if (auto* timeline =
                                                  ui::UiFileLoader::createTimeline(kTipsFile)) {
                                              root->runAction(timeline);
                                              timeline->gotoFrameAndPlay(0, true);
                                          }
                                      })}));

    if (auto* button = dynamic_cast<ui::Button*>(root->getChildByName("button")))
        button->addTouchEventListener(
            [this](Ref* sender, ui::TouchEventType type) { btnCallBack(sender, type); });
    return true;
}

void TipsLayer::btnCallBack(Ref*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    // The interface root is the only child init adds, so the first child is that root.
    Node* root = getChildren().empty() ? nullptr : getChildren().front();
    Node* tipTwo = root ? root->getChildByName("tipTwo") : nullptr;
    // A file without "tipTwo" has no second page to show, so the first press already closes the
    // tips.
    if (tipTwo && !tipTwo->isVisible()) {
        tipTwo->setVisible(true);
        return;
    }
    // Posted while the layer is still in place; removal comes last because it may free this
    // object.
    NotificationCenter::instance().postNotification("BeginGame");
    removeFromParent();
}
