// The storm bar and the outcome banners of a level.
#include "Game/GameScene/LevelBanners.h"

#include "LevelRecords.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Label.h"
#include "engine/ui/UiFileLoader.h"

using namespace engine;

namespace {

// A missing child and a child that is no Label both give a null cast and are passed over, so a
// changed layout loses a text but does not stop the level.
void setText(Node* parent, const char* name, const std::string& text) {
    if (!parent) return;
    if (auto* label = dynamic_cast<Label*>(parent->getChildByName(name))) label->setString(text);
}

}  // namespace

LevelBanners* LevelBanners::create() {
    return createWith(new (std::nothrow) LevelBanners(), [](LevelBanners* b) { return b->init(); });
}

bool LevelBanners::init() {
    if (!Node::init()) return false;
    Node* root = ui::UiFileLoader::createNode(UI_FILE);
    if (!root) return true;  // the loader has said why; the level plays on without banners
    addChild(root);
    // The parts belong to the loaded tree. Those it lacks stay null, which is why each use below
    // tests its pointer first.
    stormBar_ = root->getChildByName("StormBar");
    stormFill_ = stormBar_ ? stormBar_->getChildByName("StormBarFill") : nullptr;
    passBanner_ = root->getChildByName("PassBanner");
    restartBanner_ = root->getChildByName("RestartBanner");
    refusedBanner_ = root->getChildByName("RefusedBanner");
    return true;
}

void LevelBanners::startStorm(float seconds) {
    if (!stormBar_) return;
    stormBar_->setVisible(true);
    if (!stormFill_) return;
    // A shrink still running from an earlier start would go on driving the scale against the new
    // one.
    stormFill_->stopAllActions();
    stormFill_->setScale(1, 1);
    // Only the width shrinks. The horizontal scale doubles as the share of time left, which
    // stormLeft reads back: with 10 seconds given, it stands near 0.6 after 4.
    stormFill_->runAction(ScaleTo::create(seconds, 0, 1));
}

// The fill keeps the width at which it was stopped; startStorm sets it back to full.
void LevelBanners::hideStorm() {
    if (stormFill_) stormFill_->stopAllActions();
    if (stormBar_) stormBar_->setVisible(false);
}

// With a visible bar but no fill in the layout there is nothing to measure, and the bar counts as
// full.
float LevelBanners::stormLeft() const {
    if (!stormBar_ || !stormBar_->isVisible()) return -1;
    return stormFill_ ? stormFill_->getScaleX() : 1;
}

// The name in shown_ is set before the banner is looked for, so shownBanner reports the outcome
// even when the layout did not load.
void LevelBanners::showPassed(const Pass& pass) {
    hideStorm();
    shown_ = "passed";
    if (!passBanner_) return;
    setText(passBanner_, "PassTitle", formatNumber("LEVEL %d PASSED", pass.level));
    setText(passBanner_, "PassScore", formatNumber("SCORE %d", pass.score));
    setText(passBanner_, "PassBest", formatNumber("BEST %d", pass.best));
    if (Node* ribbon = passBanner_->getChildByName("NewBest")) ribbon->setVisible(pass.newBest);
    // Each star's slot shows its gold star when earned.
    for (int i = 1; i <= 3; ++i)
        if (Node* star = passBanner_->getChildByName(formatNumber("PassStar%d", i)))
            if (Node* gold = star->getChildByName("Gold")) gold->setVisible(i <= pass.stars);
    if (Node* mark = passBanner_->getChildByName("PassHinted")) mark->setVisible(pass.hinted);
    pop(passBanner_);
}

void LevelBanners::showRestart() {
    hideStorm();
    shown_ = "restart";
    pop(restartBanner_);
}

void LevelBanners::showRefused() {
    hideStorm();
    shown_ = "refused";
    pop(refusedBanner_);
}

// Grows the banner from 0.6 to full size in 0.2 seconds. Nothing in this class hides a banner
// again once it has been popped.
void LevelBanners::pop(Node* banner) {
    if (!banner) return;
    banner->setVisible(true);
    banner->setScale(0.6f);
    banner->runAction(ScaleTo::create(0.2f, 1.0f));
}
