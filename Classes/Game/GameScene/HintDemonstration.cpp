// The hint's demonstration of a level.
#include "Game/GameScene/HintDemonstration.h"

#include "Game/GameScene/GameSceneUIBase.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace engine;

HintDemonstration* HintDemonstration::create(GameSceneUIBase* level,
                                             std::vector<HintEvent> events) {
    auto* d = new (std::nothrow) HintDemonstration();
    if (d) {
        d->level_ = level;
        d->events_ = std::move(events);
    }
    return createWith(d, [](HintDemonstration* h) { return h->init(); });
}

bool HintDemonstration::init() {
    if (!Node::init()) return false;
    setName("HintDemonstration");
    // The player's touches end here: the demonstration plays alone.
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(blocker, this);
    if (Label* sign = Label::createWithTTF(SIGN, "Game/Fornt/NUM.ttf", 56)) {
        sign->setName("HintSign");
        sign->setColor({255, 224, 102});
        sign->enableOutline(Color4B{40, 30, 20, 255}, 4);
        sign->setPosition(Director::instance().getVisibleSize().width / 2, 520);
        addChild(sign);
    }
    return true;
}

void HintDemonstration::onEnter() {
    Node::onEnter();
    Director::instance().setFrameInput(this, [this] { frameInput(); });
}

void HintDemonstration::onExit() {
    Director::instance().clearFrameInput(this);
    Node::onExit();
}

HintDemonstration::~HintDemonstration() {
    Director::instance().clearFrameInput(this);
}

void HintDemonstration::frameInput() {
    Director& director = Director::instance();
    const double now = director.getGameTime();
    if (!level_ || director.getRunningScene() != getScene()) {
        lastFrame_ = now;  // the fade in: the level waits, held
        return;
    }
    if (!started_) {
        // NOTE: the level is let go in the frame after the fade, which is thus its second
        // (the first of a replay steps nothing): its clock starts a frame earlier.
        started_ = true;
        start_ = lastFrame_;
        level_->setPaused(false);
    }
    if (pressed_) {
        // A button is let go a frame after it was pressed, as a scripted press is.
        RefPtr<ui::Button> button = pressed_;
        pressed_ = nullptr;
        button->simulate(ui::TouchEventType::ENDED);
    }
    const double t = now - start_;
    while (next_ < events_.size() && events_[next_].time <= t + 1e-9) deliver(events_[next_++]);
}

void HintDemonstration::deliver(const HintEvent& e) {
    using K = HintEvent::Kind;
    switch (e.kind) {
        case K::Down:
        case K::Tap:
            touch_.begin(e.point);
            // A touch before play has begun reaches nobody, as the player's would not.
            claimed_ = level_->touchesOpen && level_->onTouchBegan(&touch_, nullptr);
            if (e.kind == K::Down) break;
            [[fallthrough]];
        case K::Up:
            if (!claimed_) break;
            touch_.moveTo(e.point);
            claimed_ = false;
            level_->onTouchEnded(&touch_, nullptr);
            break;
        case K::Move:
            if (!claimed_) break;
            touch_.moveTo(e.point);
            level_->onTouchMoved(&touch_, nullptr);
            break;
        case K::Button: {
            ui::Button* b = ui::findButton(getScene(), e.button);
            if (!b || !b->isTouchEnabled() || !b->isVisible()) break;
            pressed_ = b;
            b->simulate(ui::TouchEventType::BEGAN);
            break;
        }
    }
}
