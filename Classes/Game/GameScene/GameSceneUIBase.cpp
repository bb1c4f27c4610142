// The in-game interface and the level records.
#include "Game/GameScene/GameSceneUIBase.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Game/GameScene/GameScene.h"
#include "Game/GameScene/HintScript.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "Game/Screens/HomeScene.h"
#include "GameGlobals.h"
#include "LevelRecords.h"
#include "LevelTries.h"
#include "SoundSetting.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "engine/trace/Dump.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UiFileLoader.h"

using namespace engine;

namespace {

const char* const kTick = "updateTime";
// The countdown starts at 60; a countdown text far above it is not shaped ahead.
constexpr int MAX_PREPARED_NUMBERS = 100;

// The countdown text's number less `minus`, in 64 bits so that a text at the int limit
// does not overflow.
int32_t countdownValue(const std::string& text, long long minus = 0) {
    const long long value = std::atoll(text.c_str()) - minus;
    return int32_t(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string textOf(const Label* label) {
    return label ? label->getString() : "";
}

}  // namespace

bool GameSceneUIBase::init() {
    if (!GameTouchBase::init()) return false;

    LevelTries::enter(nowPlayLevelNum);
    Node* root = ui::UiFileLoader::createNode(UI_FILE);
    if (!root) root = Node::create();  // the loader has said why; play goes on without it
    addChild(root, 4);
    levelBanners = LevelBanners::create();
    if (levelBanners) addChild(levelBanners, 4);

    textScore = dynamic_cast<Label*>(root->getChildByName("TextScore"));
    // NOTE: the score is what the countdown shows, also before its first tick: a level
    // passed that fast scores the starting number, not 0.
    if (textScore) scoreNum = countdownValue(textScore->getString());
    prepareCountdown();
    auto* homeButton = dynamic_cast<ui::Button*>(root->getChildByName("btnHome"));
    auto* replayButton = dynamic_cast<ui::Button*>(root->getChildByName("btnRate"));
    hatButton = dynamic_cast<ui::Button*>(root->getChildByName("btnHate"));
    auto handler = [this](Ref* sender, ui::TouchEventType type) { btnCallBack(sender, type); };
    for (ui::Button* b : {hatButton, homeButton, replayButton})
        if (b) b->addTouchEventListener(handler);
    helpButton = dynamic_cast<ui::Button*>(root->getChildByName("btnHelp"));
    if (helpButton) {
        helpButton->addTouchEventListener(handler);
        helpButton->setVisible(!demonstration && !LevelCards::of(nowPlayLevelNum).empty());
    }
    hintButton = dynamic_cast<ui::Button*>(root->getChildByName("btnHint"));
    if (hintButton) {
        hintButton->addTouchEventListener(handler);
        hintButton->setVisible(!demonstration &&
                               LevelTries::failedTries() >= LevelTries::TRIES_BEFORE_HINT &&
                               HintScript::exists(nowPlayLevelNum));
    }
    auto* soundButton = dynamic_cast<ui::Button*>(root->getChildByName("btnSound"));
    if (soundButton) soundButton->addTouchEventListener(handler);
    SoundSetting::showOn(soundButton);

    auto* levelText = dynamic_cast<Label*>(root->getChildByName("TextLevelNum"));
    if (levelText) levelText->setString(formatNumber("%d", nowPlayLevelNum));
    textHatNum = dynamic_cast<Label*>(root->getChildByName("TextHatNum"));
    if (textHatNum) textHatNum->setString(formatNumber("%d", hatNum));
    // No hats left: the button keeps its look but does nothing. The demonstration uses none.
    if (hatNum == 0 && hatButton) hatButton->setTouchEnabled(false);
    if (demonstration && hatButton) turnOffBtnHat(nullptr);

    int best = readLevelMaxScore(nowPlayLevelNum);
    textBest = dynamic_cast<Label*>(root->getChildByName("TextHeightScore"));
    if (textBest) textBest->setString(formatNumber("%d", best));

    if (levelRefused) {
        // Nothing of the level runs; home and replay still answer.
        if (levelBanners) levelBanners->showRefused();
        Trace::instance().event("banner", {{"kind", "refused"}, {"level", nowPlayLevelNum}});
        turnOffBtnHat(nullptr);
    }

    auto& center = NotificationCenter::instance();
    if (nowPlayLevelNum == 1)
        center.addObserver(this, "BeginGame", [this](Ref* o) { beginGame(o); });
    else
        beginGame(nullptr);
    center.addObserver(this, "TurnOffBtnHat", [this](Ref* o) { turnOffBtnHat(o); });
    center.addObserver(this, "TurnOffTiming", [this](Ref* o) { turnOffTiming(o); });
    center.addObserver(this, "SetLevelMessage", [this](Ref* o) { setLevelMessage(o); });

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this, soundButton](KeyCode code, Event*) {
        if (code == KeyCode::KEY_P) pauseOrResume();
        if (code == KeyCode::KEY_M) SoundSetting::toggle(soundButton);
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    Dump::instance().setSection(this, "hud", [this, levelText] {
        return Dump::Json{{"score", textOf(textScore)},
                          {"hatNum", hatNum},
                          {"hatButtonEnabled", hatButton && hatButton->isTouchEnabled()},
                          {"levelText", textOf(levelText)},
                          {"bestText", textOf(textBest)},
                          {"soundMuted", AudioEngine::instance().isMuted()},
                          {"banner", levelBanners ? levelBanners->shownBanner() : ""},
                          {"stormLeft", levelBanners ? levelBanners->stormLeft() : -1.0f}};
    });
    return true;
}

GameSceneUIBase::~GameSceneUIBase() {
    // Every observer of the level scene goes, also GameTouchBase's, before that part is gone.
    NotificationCenter::instance().removeAllObservers(this);
    Dump::instance().clearSections(this);
}

void GameSceneUIBase::btnCallBack(Ref* sender, ui::TouchEventType type) {
    if (type != ui::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    switch (button->getTag()) {
        case 9:
            hatUsed = true;
            turnOffBtnHat(nullptr);
            --hatNum;
            if (textHatNum) textHatNum->setString(formatNumber("%d", hatNum));
            btnHatCallBack();
            break;
        case 10:
            // Given up once the cloud had come: a failed try, as a death would be.
            if (cloudCame) failTry(false);
            NotificationCenter::instance().postNotification("PlayAgain");
            break;
        case 11:
            button->setTouchEnabled(false);
            Director::instance().replaceScene(
                TransitionFade::create(0.5f, HomeScene::createScene()));
            break;
        case 12:
            SoundSetting::toggle(button);
            break;
        case 13:
            showCards(LevelCards::of(nowPlayLevelNum), false);
            break;
        case 14:
            startHint();
            break;
        default:
            break;
    }
}

void GameSceneUIBase::showNewCards() {
    showCards(LevelCards::unseen(nowPlayLevelNum), true);
}

void GameSceneUIBase::showCards(const std::vector<const IdeaCard*>& cards, bool markSeen) {
    // NOTE: the cards stand beside the level in its scene, not in it: the level is held
    // under them (its actions, updates and timers wait) while they take the touches.
    if (cards.empty() || cardLayer || !getParent()) return;
    cardLayer = CardLayer::create(cards, [this] {
        cardLayer = nullptr;
        setPaused(false);
    });
    if (!cardLayer) return;
    setPaused(true);
    getParent()->addChild(cardLayer, 10);
    auto& records = Store();
    for (const IdeaCard* card : cards) {
        Trace::instance().event("card", {{"name", card->name}});
        if (markSeen) records.setInteger(cardSeenKey(card->name), 1);
    }
}

void GameSceneUIBase::startHint() {
    if (demonstration || !HintScript::exists(nowPlayLevelNum)) return;
    if (hintButton) hintButton->setTouchEnabled(false);
    Trace::instance().event("hint", {{"level", nowPlayLevelNum}});
    LevelTries::hintShown();
    Director::instance().replaceScene(TransitionFade::create(0.5f, GameScene::createScene(true)));
}

// This serves both the hat button's own tap, which passes null, and the "TurnOffBtnHat"
// notification; the argument is not used.
void GameSceneUIBase::turnOffBtnHat(Ref*) {
    if (!hatButton) return;
    hatButton->setBright(false);
    hatButton->setTouchEnabled(false);
}

void GameSceneUIBase::turnOffTiming(Ref*) {
    // Stopping the tick freezes scoreNum at its last value, which setLevelMessage then records as
    // the score.
    unschedule(kTick);
}

void GameSceneUIBase::setLevelMessage(Ref*) {
    if (levelRefused) return;  // a level that cannot be played is never recorded as passed
    auto& records = Store();
    // Read through the clamps, so a damaged value is repaired by the next pass.
    int passed = readPassedLevel();
    if (passed < LAST_LEVEL && passed == nowPlayLevelNum)
        records.setInteger(GAME_PASS_LEVEL_KEY, nowPlayLevelNum + 1);
    const int before = readLevelMaxScore(nowPlayLevelNum);
    if (scoreNum > before) records.setInteger(levelMaxScoreKey(nowPlayLevelNum), scoreNum);
    // NOTE: its own record, since neither of the others shows a pass with nothing left on
    // the countdown of the last level (or of a level passed again).
    const std::string passedKey = levelPassedKey(nowPlayLevelNum);
    if (records.getInteger(passedKey, 0) != 1) records.setInteger(passedKey, 1);

    const int stars = starsOfPass(hatUsed, LevelTries::hintUsed(), LevelTries::orangeDied());
    if (stars > readLevelStars(nowPlayLevelNum))
        records.setInteger(levelStarsKey(nowPlayLevelNum), stars);
    const bool hinted = LevelTries::hintUsed();
    if (hinted || records.getInteger(levelHintedKey(nowPlayLevelNum), 0) != 0)
        records.setInteger(levelHintedKey(nowPlayLevelNum), hinted ? 1 : 0);
    Trace::instance().event("stars", {{"level", nowPlayLevelNum}, {"stars", stars}});
    LevelTries::passed();

    // The 5 s before the next level say what happened.
    const bool newBest = scoreNum > before;
    const int best = newBest ? scoreNum : before;
    if (textBest) textBest->setString(formatNumber("%d", best));
    if (levelBanners)
        levelBanners->showPassed({nowPlayLevelNum, scoreNum, best, newBest, stars, hinted});
    Trace::instance().event("banner", {{"kind", "passed"},
                                       {"level", nowPlayLevelNum},
                                       {"score", scoreNum},
                                       {"best", best},
                                       {"newBest", newBest}});
}

void GameSceneUIBase::update(float dt) {
    GameTouchBase::update(dt);
    if (!levelBanners || !levelBanners->shownBanner().empty() || !physicalMap) return;
    // A dead orange's flight ends in "PlayAgain": until then the player is told so.
    for (Orange* o : physicalMap->oranges) {
        if (o->orangeState != 0) continue;
        if (!demonstration) failTry(true);
        levelBanners->showRestart();
        Trace::instance().event("banner", {{"kind", "restart"}});
        return;
    }
}

void GameSceneUIBase::failTry(bool orangeDied) {
    if (tryFailed) return;
    tryFailed = true;
    LevelTries::failed(orangeDied);
}

void GameSceneUIBase::onCloudAppeared(float secondsToPassTest) {
    cloudCame = true;
    if (levelBanners) levelBanners->startStorm(secondsToPassTest);
    Trace::instance().event("storm", {{"seconds", secondsToPassTest}});
}

void GameSceneUIBase::beginGame(Ref*) {
    if (levelRefused) return;
    auto start = CallFunc::create([this] {
        // The demonstration's touches come from its solution, never from the player.
        if (touchListener) touchListener->setEnabled(!demonstration);
        touchesOpen = true;
        schedule([this](float dt) { updateTime(dt); }, 0.8f, kTick);
        // Nothing to drop (none named, or every one refused): there is no last drop
        // to wait for, so the hazards come as if it had just been made.
        if (nothingToDrop) startHazards();
    });
    if (textScore)
        textScore->runAction(
            Sequence::create({ScaleTo::create(0.4f, 1.5f), ScaleTo::create(0.4f, 1.0f), start}));
    else  // no countdown text to pulse: keep the same wait
        runAction(Sequence::create({DelayTime::create(0.8f), start}));
}

void GameSceneUIBase::pauseOrResume() {
    auto* app = Application::getInstance();
    if (!app) return;
    // The key goes through the application's own background and foreground calls, so a pause by
    // key takes the same path as leaving the app. The director's state decides the direction, and
    // no flag is kept here.
    if (Director::instance().isPaused())
        app->applicationWillEnterForeground();
    else
        app->applicationDidEnterBackground();
}

void GameSceneUIBase::prepareCountdown() {
    if (!textScore) return;
    // A game with a hat counts down through the rain: every number it will show is
    // shaped now, so that no tick measures or renders text while the level plays.
    const Renderer& renderer = Director::instance().getRenderer();
    for (int n = std::clamp<int>(scoreNum, 0, MAX_PREPARED_NUMBERS); n >= 0; --n)
        textScore->prepare(formatNumber("%d", n), renderer);
}

void GameSceneUIBase::updateTime(float) {
    if (!textScore) {
        unschedule(kTick);
        return;
    }
    scoreNum = countdownValue(textScore->getString(), 1);
    textScore->setString(formatNumber("%d", scoreNum));
    if (scoreNum == 0) unschedule(kTick);
}
