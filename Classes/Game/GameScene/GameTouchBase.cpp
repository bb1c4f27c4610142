// The level scene's second layer of concerns: touch placement of the held
// object, the frame loop, the contact rules, the hazards and the outcome.
//
// The world is locked while it steps, and BeginContact runs inside the step:
// nothing here creates or destroys a body from a contact. Every such effect is
// queued to a timed action that runs after the step.
#include "Game/GameScene/GameTouchBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/GameScene/BulletRain.h"
#include "Game/GameScene/GameScene.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "Game/GameScene/RayCastClosestCallback.h"
#include "Game/GameScene/TurnedBox.h"
#include "Game/Screens/SelectScene.h"
#include "GameGlobals.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/physics/BodyNode.h"
#include "engine/physics/FixedStep.h"
#include "engine/physics/WorldStep.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/trace/Dump.h"

using namespace engine;

namespace {

// Key of the volley timer: appearCloud schedules under it and, once the cloud has crossed,
// unschedules by the same string, so both uses must agree.
constexpr const char* BULLET_SCHEDULE = "appearBullet";
/// A volley of bullets falls from the cloud every this many seconds.
constexpr float RAIN_INTERVAL = 0.25f;
/// The bullets of one volley (appearBullet).
constexpr size_t BULLETS_PER_VOLLEY = 3;
const Color4F GUIDE_LINE_COLOR{1, 1, 0, 1};

float visibleWidth() {
    return Director::instance().getVisibleSize().width;
}

// Trace lines for every change of an orange's state, with its place in the
// level's list (oranges are children of their level scene).
void traceOrangeState(Orange* orange, int, int newState) {
    // An orange that is not under a level scene, or not yet in the map's list, leaves no trace
    // line, because its index is its place in that list.
    auto& trace = Trace::instance();
    if (!trace.enabled() || !orange) return;
    auto* scene = dynamic_cast<GameLoadingBase*>(orange->getParent());
    if (!scene || !scene->physicalMap) return;
    const auto& list = scene->physicalMap->oranges;
    auto it = std::find(list.begin(), list.end(), orange);
    if (it == list.end()) return;
    trace.event(
        "orange",
        {{"index", int(it - list.begin())}, {"kind", orange->getTag()}, {"state", newState}});
}

// The name of the orange frame a sprite shows: animations set frames without
// their names, so the orange's frames are looked up by picture.
std::string shownOrangeFrame(const Sprite* sprite) {
    // An empty result means either no sprite or a picture that matches none of the numbered
    // frames. The name test comes first because it spares the search through up to 116 frames.
    if (!sprite) return "";
    if (!sprite->getFrameName().empty()) return sprite->getFrameName();
    auto& cache = SpriteFrameCache::instance();
    char name[32];
    for (int i = 1; i <= 116; ++i) {
        snprintf(name, sizeof name, "orange%d.png", i);
        if (cache.hasSpriteFrame(name) &&
            sprite->isFrameDisplayed(cache.getSpriteFrameByName(name)))
            return name;
    }
    return "";
}

Trace::Json point(const Node* n) {
    return {{"x", n->getPositionX()}, {"y", n->getPositionY()}};
}

}  // namespace

// Wires the layer to touches, contacts, keys, notifications and the dump. The world, the
// notification centre and the dump are all given this object or a callback that captures it, so
// whatever is registered with them here has to be taken back in the destructor.
bool GameTouchBase::init() {
    if (!GameLoadingBase::init()) return false;
    // Serves as a flag: startHazards lets the oranges show fear only while it is 1, and
    // checkIsPassLevels gives no win once it is 0.
    orangesAlive = 1;
    touchListener = EventListenerTouchOneByOne::create();
    // Touches stay off until play begins, so nothing can be moved or dropped while the level is
    // still being presented.
    touchListener->setEnabled(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener,
                                                                                     this);
    world->SetContactListener(this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode code, Event*) {
        if (code == KeyCode::KEY_F3) switchDebugDraw();
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    updateCheckAllowFall();
    NotificationCenter::instance().addObserver(this, "PlayAgain",
                                               [this](Ref* object) { playAgain(object); });
    scheduleUpdate();

    // The observer is shared by all oranges and is a plain function that captures no scene, so
    // setting it again for each new level is harmless and the destructor leaves it in place.
    Orange::stateObserver = traceOrangeState;
    Dump::instance().setWorld(this, world);
    Dump::instance().setSection(this, "scene", [this] { return describeScene(); });
    return true;
}

// Undoes the registrations of init that refer to this object. The null test covers a scene whose
// world was never made.
GameTouchBase::~GameTouchBase() {
    NotificationCenter::instance().removeAllObservers(this);
    Dump::instance().clearWorld(this);
    Dump::instance().clearSections(this);
    if (world) world->SetContactListener(nullptr);
}

// ---- The frame -------------------------------------------------------------

void GameTouchBase::update(float dt) {
    // NOTE: the world steps at a fixed rate, never by the frame time, so that a level's
    // outcome does not depend on the display. The rules that judge or push what the
    // world did run after every step; what only shows it runs once a frame.
    const int steps = physicsClock.advance(dt);
    for (int i = 0; i < steps; ++i) {
        engine::stepWorld(*world, FixedStep::STEP);
        updateSptPoint();
        checkLaserAndBullectAndOrange();
        updateLaser();
        checkWindAndOther();
    }
    // What lies under the held object moves on its own (the last drop falls away, an
    // orange rolls): its tint follows, so red always means "not here".
    if (fallSpt) updateCheckAllowFall();
    updateAiderLine();
    updateDangerZone();
}

void GameTouchBase::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                          float parentOpacity) {
    GameLoadingBase::visit(renderer, parentToWorld, parentOpacity);
    // NOTE: over everything the level shows, so no picture hides an outline.
    if (isVisible() && physicalMap) physicalMap->drawDebugData(renderer);
}

// The map itself holds the state: no debugDraw object means the outlines are off. The choice is
// also passed on to maps built later, so it outlives a restart or a change of level.
void GameTouchBase::switchDebugDraw() {
    if (!physicalMap) return;
    const bool on = physicalMap->debugDraw == nullptr;
    if (on)
        physicalMap->boxDebugDraw();
    else
        physicalMap->removeDebugDraw();
    LoadingPhysicalMap::setDebugDrawForNewMaps(on);
}

// Bodies lead and pictures follow. Static bodies are skipped, so their pictures keep the place
// they were given, as are bodies without a node.
void GameTouchBase::updateSptPoint() {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        Node* node = getBodyNode(b);
        if (b->GetType() == b2_staticBody || !node) continue;
        // The centre of mass is used, not the body's origin, so a picture's anchor has to sit at
        // its shape's centre of mass or the picture will swing around the body as it turns.
        const b2Vec2& c = b->GetWorldCenter();
        node->setPosition(toPixels(c.x), toPixels(c.y));
        // Box2D angles are radians growing counter-clockwise, node rotation is degrees growing
        // clockwise. A body turned by a quarter, about 1.571, gives -90.
        node->setRotation(-b->GetAngle() * DEGREES_PER_RADIAN);
    }
}

void GameTouchBase::checkWindAndOther() {
    if (nowPlayLevelNum != 5 || !physicalMap) return;
    std::vector<Sprite*>& hit = windHits;
    hit.clear();
    for (Sprite* wind : physicalMap->windSprites) {
        for (Orange* orange : physicalMap->oranges) {
            if (wind->getBoundingBox().intersectsCircle(orange->GetPosition(),
                                                        Orange::getRadius())) {
                hit.push_back(wind);
                orange->SetApplyForce(b2Vec2(0, 180));
            }
        }
    }
    auto& winds = physicalMap->windSprites;
    for (Sprite* wind : hit) {
        auto it = std::find(winds.begin(), winds.end(), wind);
        if (it == winds.end()) continue;
        winds.erase(it);
        wind->removeFromParentAndCleanup(true);
    }
}

// ---- Placement by touch ----------------------------------------------------

bool GameTouchBase::onTouchBegan(Touch*, Event*) {
    // With nothing held the touch is refused. Where the finger lands is not tested, so a touch
    // anywhere takes hold of the object.
    if (!fallSpt) return false;
    NotificationCenter::instance().postNotification("TurnOffBtnHat");
    // Raised above the field while it is held; onTouchEnded puts it back to 1.
    fallSpt->setLocalZOrder(4);
    Trace::instance().event("held", {{"kind", fallSpt->getName()},
                                     {"x", fallSpt->getPositionX()},
                                     {"y", fallSpt->getPositionY()}});
    return true;
}

// Moves the object by the finger's travel, not to the finger, so it does not jump when touched off
// its centre. It is then kept wholly inside the field: with a width of 100 on a screen 640 wide, x
// stays between 50 and 590.
void GameTouchBase::onTouchMoved(Touch* touch, Event*) {
    if (!fallSpt) return;
    const float w = fallSpt->getContentSize().width, h = fallSpt->getContentSize().height;
    Vec2 p = fallSpt->getPosition() + touch->getDelta();
    if (p.x > visibleWidth() - w / 2) p.x = visibleWidth() - w / 2;
    if (p.x < w / 2) p.x = w / 2;
    if (p.y < minHeight + h / 2) p.y = minHeight + h / 2;
    if (p.y > maxHeight - h / 2) p.y = maxHeight - h / 2;
    fallSpt->setPosition(p);
    updateCheckAllowFall();
}

void GameTouchBase::onTouchEnded(Touch*, Event*) {
    if (!fallSpt) return;
    if (!updateCheckAllowFall()) {
        Trace::instance().event("refused", {{"reason", dropRefusalWord(dropRefusal)}});
        return;
    }
    Vec2 p = fallSpt->getPosition();
    Sprite* sprite = fallSpt;
    const std::string kind = sprite->getName();
    sprite->setLocalZOrder(1);
    makeBodyForDrop(sprite, p);
    Trace::instance().event("drop", {{"kind", kind}, {"x", p.x}, {"y", p.y}});
    fallSpt = nullptr;
    aiderLineNode->clear();
    updateFallSpt(p);
    updateCheckAllowFall();
    if (!fallSpt && fallSptVector.empty()) startHazards();
}

void GameTouchBase::makeBodyForDrop(Sprite* sprite, Vec2 p) {
    if (!physicalMap) return;
    const std::string name = sprite->getName();
    const float w = sprite->getContentSize().width, h = sprite->getContentSize().height;
    LoadingPhysicalMap& map = *physicalMap;
    if (name == "cube") {
        const float density = dropDensity(name, nowPlayLevelNum);
        map.objectBodies.push_back(map.createCubeB2BodyBySprite(sprite, density, 1.0f));
        fallenSptVector.push_back(sprite);
    } else if (name == "orange") {
        // The held picture makes way for a real orange at the same place.
        sprite->setVisible(false);
        sprite->removeFromParentAndCleanup(true);
        map.createOrange(2, p);
    } else if (name == "triangle") {
        sprite->setAnchorPoint({0.5f, 0.35f});
        b2Vec2 vertices[3] = {{0, 0}, {toMeters(w), 0}, {toMeters(w / 2), toMeters(h)}};
        b2PolygonShape shape;
        if (w > 0 && h > 0)
            shape.Set(vertices, 3);
        else
            shape = LoadingPhysicalMap::boxShape(w / 2, h / 2);
        map.createB2BodyWithExternalSprite(sprite, p - Vec2{w / 2, h / 2}, shape, 1.0f, 1.0f);
        fallenSptVector.push_back(sprite);
    } else if (name == "roundSoil") {
        b2CircleShape circle;
        circle.m_radius = toMeters(w * 0.5f);
        b2Body* body = map.createB2BodyWithExternalSprite(sprite, p, circle, 1.0f, 0.5f);
        body->SetAngularDamping(0.1f);
        fallenSptVector.push_back(sprite);
    } else if (name == "squareSoil") {
        map.createCubeB2BodyBySprite(sprite, 1.0f, 1.0f);
        fallenSptVector.push_back(sprite);
    } else if (name == "bomb") {
        sprite->setAnchorPoint({0.5f, 0.5f});
        b2CircleShape circle;
        // Double precision with a float 0.45, as the radius has always been computed.
        circle.m_radius = toMeters(float(double(w) * 0.8 * double(0.45f)));
        b2Body* body = map.createB2BodyWithExternalSprite(sprite, p, circle, 1.5f, 0.5f);
        body->SetAngularDamping(5.0f);
        map.bombBodies.push_back(body);
    } else if (name == "bigIronBall") {
        b2CircleShape circle;
        circle.m_radius = toMeters(w * 0.5f);
        const float density = dropDensity(name, nowPlayLevelNum);
        map.objectBodies.push_back(
            map.createB2BodyWithExternalSprite(sprite, p, circle, density, 0.1f));
        fallenSptVector.push_back(sprite);
    }
}

// Seconds from the last drop to appearCloud. The cloud then waits 4 more and crosses in 15, so the
// outcome is checked 21, 25 or 31 seconds after the last drop for delays of 2, 6 and 12.
float GameTouchBase::hazardDelayForLevel(int level) {
    switch (level) {
        case 3:
        case 9:
        case 15:
        case 17:
        case 18:
        case 19:
            return 6.0f;
        case 6:
        case 11:
        case 14:
            return 12.0f;
        default:
            return 2.0f;
    }
}

// Stops the countdown at once, so the hazards cost the player no score, then brings the cloud
// after the level's delay. orangesAlive is read now, not when the delay ends.
void GameTouchBase::startHazards() {
    NotificationCenter::instance().postNotification("TurnOffTiming");
    const float d = hazardDelayForLevel(nowPlayLevelNum);
    runAction(
        Sequence::create({DelayTime::create(d), CallFunc::create([this] { appearCloud(); })}));
    if (orangesAlive == 1) {
        runAction(Sequence::create({DelayTime::create(d), CallFunc::create([this] {
                                        AudioEngine::instance().playEffect(
                                            "Game/Sounds/Orange1.mp3");
                                        if (physicalMap) physicalMap->runOrangeFearAction();
                                    })}));
    }
}

bool GameTouchBase::updateCheckAllowFall() {
    if (!fallSpt) return showRefusal(DropRefusal::None);
    const Rect box = fallSpt->getBoundingBox();
    const Vec2 pos = fallSpt->getPosition();
    const float w = fallSpt->getContentSize().width;
    // Level 19's board on its nail stands among the dropped objects: its circle is
    // the level's no-drop zone, and it is named so.
    const Node* noDropBoard = nowPlayLevelNum == 19 && physicalMap && physicalMap->pivotBoardBody
                                  ? getBodyNode(physicalMap->pivotBoardBody)
                                  : nullptr;
    for (Sprite* s : fallenSptVector)
        if (box.intersectsCircle(s->getPosition(), s->getContentSize().width))
            return showRefusal(s == noDropBoard ? DropRefusal::Circle : DropRefusal::Room);
    if (!physicalMap) return showRefusal(DropRefusal::None);
    for (Orange* o : physicalMap->oranges) {
        // A dead orange is far away by now; it is looked for at the origin.
        Vec2 centre = o->orangeState == 0 ? Vec2{0, 0} : o->getPosition();
        if (box.intersectsCircle(centre, Orange::getRadius()))
            return showRefusal(DropRefusal::Orange);
    }
    for (b2Body* body : physicalMap->glassBodies) {
        Node* g = getBodyNode(body);
        if (!g) continue;
        const Vec2 gp = g->getPosition();
        const Size gs = g->getContentSize();
        // Undo the pane's clockwise turn, so the test is against an upright pane.
        const Vec2 turned = pos.rotatedAround(gp, g->getRotation() * RADIANS_PER_DEGREE);
        const Rect pane{gp.x - gs.width / 2, gp.y - gs.height / 2, gs.width, gs.height};
        if (pane.intersectsCircle(turned, w * 0.5f)) return showRefusal(DropRefusal::Room);
    }
    for (Sprite* machine : {physicalMap->laserMachine1, physicalMap->laserMachine2})
        if (machine && machine->getBoundingBox().intersectsCircle(pos, w))
            return showRefusal(DropRefusal::Room);
    // NOTE: a drag never takes the object below the line, but the next object is held
    // where the last one went and may hang below it there (a tall one after a flat one).
    constexpr float LINE_SLACK = 0.01f;
    if (pos.y - fallSpt->getContentSize().height / 2 < minHeight - LINE_SLACK)
        return showRefusal(DropRefusal::Line);
    return showRefusal(DropRefusal::None);
}

bool GameTouchBase::showRefusal(DropRefusal reason) {
    dropRefusal = reason;
    const bool free = reason == DropRefusal::None;
    if (fallSpt) fallSpt->setColor(free ? FREE_TINT : BLOCKED_TINT);
    if (!fallSpt || free) {
        if (refusalSign) refusalSign->setVisible(false);
        return free;
    }
    if (!refusalSign) {
        // Made at the first refusal: most plays never need it.
        refusalSign = Label::createWithTTF("", "Game/Fornt/NUM.ttf", 22);
        if (!refusalSign) return false;
        refusalSign->enableOutline(Color4B{60, 10, 10, 255}, 3);
        refusalSign->setName("RefusalSign");
        addChild(refusalSign, 5);
    }
    refusalSign->setVisible(true);
    refusalSign->setString(dropRefusalText(reason));
    // Above the object, or below it at the top of the band; kept on the screen.
    const Size held = fallSpt->getContentSize(), sign = refusalSign->getContentSize();
    const Vec2 p = fallSpt->getPosition();
    const float above = p.y + held.height / 2 + sign.height / 2 + 6;
    const float y =
        above + sign.height / 2 <= maxHeight ? above : p.y - held.height / 2 - sign.height / 2 - 6;
    const float half = sign.width / 2 + 4;
    refusalSign->setPosition(std::clamp(p.x, half, visibleWidth() - half), y);
    return false;
}

// Shows where the object would land: two rays go down from just inside its lower corners, 45 each
// side of the middle for a width of 100. Redrawn every frame, since what lies below can move.
void GameTouchBase::updateAiderLine() {
    if (!fallSpt) return;
    const float H = Director::instance().getVisibleSize().height;
    const float x = fallSpt->getPositionX(), y = fallSpt->getPositionY();
    const float w = fallSpt->getContentSize().width, h = fallSpt->getContentSize().height;
    const float yB = y - h * 0.5f, yE = yB - H;
    aiderLineNode->clear();
    for (float xe : {x - w * 0.45f, x + w * 0.45f}) {
        RayCastClosestCallback callback;
        // The held object has no body until it is dropped, so the ray cannot meet it. A ray that
        // hits nothing ends one screen height below its start.
        world->RayCast(&callback, b2Vec2(toMeters(xe), toMeters(yB)),
                       b2Vec2(toMeters(xe), toMeters(yE)));
        Vec2 end = callback.hit ? Vec2{toPixels(callback.point.x), toPixels(callback.point.y)}
                                : Vec2{xe, yE};
        drawLine({xe, yB}, end);
    }
}

// Draws a vertical dashed line down from a to b; the x of b is not used.
void GameTouchBase::drawLine(Vec2 a, Vec2 b) {
    const float L = a.y - b.y;
    // A line longer than a level can hold would be dashes beyond counting (or no number).
    if (!std::isfinite(L) || std::fabs(L) > 2 * LEVEL_EXTENT) return;
    // Dashes of 8 with gaps of 4. A length of 30 gives two full periods and a remainder of 6:
    // dashes start at 0 and 12 below a, and the last 6 above b are drawn solid so the line reaches
    // its end.
    const int period = int(8 + 4);
    const int count = int(L / float(period));
    const float rem = L - float(period * count);
    for (int i = 0; i < count; ++i) {
        const float top = a.y - float(period * i);
        aiderLineNode->drawSegment({a.x, top}, {a.x, top - 8}, 1, GUIDE_LINE_COLOR);
    }
    const float extra = rem > L ? rem - L : 0;
    aiderLineNode->drawSegment({a.x, b.y + rem}, {a.x, b.y - extra}, 1, GUIDE_LINE_COLOR);
}

// ---- Hazards ---------------------------------------------------------------

void GameTouchBase::btnHatCallBack() {
    for (Sprite* s : fallSptVector) {
        s->setVisible(false);
        s->removeFromParentAndCleanup(true);
    }
    fallSptVector.clear();
    if (fallSpt) {
        fallSpt->setVisible(false);
        aiderLineNode->clear();
        fallSpt->removeFromParentAndCleanup(true);
        fallSpt = nullptr;
        showRefusal(DropRefusal::None);
    }
    if (physicalMap) physicalMap->runOrangeWearHatAction();
    runAction(
        Sequence::create({DelayTime::create(2.0f), CallFunc::create([this] { appearCloud(); })}));
}

void GameTouchBase::prepareRain() {
    // The most bullets falling or vanishing at once: a volley every interval, each
    // volley alive for its bullets' life and vanishing.
    const auto volleys = size_t(
        std::ceil((BulletRain::lifeOnLevel(nowPlayLevelNum) + BulletRain::VANISH) / RAIN_INTERVAL));
    const size_t bullets = volleys * BULLETS_PER_VOLLEY;
    if (physicalMap) physicalMap->prepareBullets(bullets);
    prepareExplosions();
    const size_t shards = prepareGlassBreaks();
    // A dryer blowing on through the rain: its puffs' actions and the puffs that hit.
    const size_t puffs = physicalMap ? physicalMap->windPuffs.size() : 0;
    windHits.reserve(puffs);
    // And the cloud's own: its actions and the timer of its volleys.
    Director& director = Director::instance();
    // (Each explosive's fuse spark is a node with an action of its own.)
    director.getActionManager().reserve(1 + bullets + 2 * preparedExplosions.size() +
                                        preparedGlassBreaks.size() + puffs);
    director.getScheduler().reserve(1 + bullets + shards);
}

void GameTouchBase::appearCloud() {
    rainStarted = true;
    if (dangerZone) dangerZone->clear();
    prepareRain();
    constexpr float WAIT = 4.0f, CROSSING = 15.0f;
    Animation* animation =
        Animation::createWithFrameNames("cloud%d.png", {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 7, 8}, 0.2f);
    animation->setRestoreOriginalFrame(true);
    cloudSpt->runAction(RepeatForever::create(Animate::create(animation)));
    cloudSpt->runAction(Sequence::create({DelayTime::create(WAIT),
                                          MoveBy::create(CROSSING, {1.4f * visibleWidth(), 0}),
                                          CallFunc::create([this] { unschedule(BULLET_SCHEDULE); }),
                                          CallFunc::create([this] { checkIsPassLevels(); })}));
    schedule([this](float dt) { appearBullet(dt); }, RAIN_INTERVAL, BULLET_SCHEDULE);
    AudioEngine::instance().playEffect("Game/Sounds/Cloud.mp3");
    onCloudAppeared(WAIT + CROSSING);
}

// One volley: three bullets side by side, 80 apart and 80 below the cloud. Their number has to
// match BULLETS_PER_VOLLEY, from which prepareRain sizes the stock.
void GameTouchBase::appearBullet(float) {
    if (!physicalMap) return;
    const Vec2 p = cloudSpt->getPosition();
    physicalMap->createBulletRain({p.x - 80, p.y - 80});
    physicalMap->createBulletRain({p.x, p.y - 80});
    physicalMap->createBulletRain({p.x + 80, p.y - 80});
}

// ---- Outcome ---------------------------------------------------------------

void GameTouchBase::checkIsPassLevels() {
    if (orangesAlive == 0 || !physicalMap || levelRefused) return;
    for (Orange* o : physicalMap->oranges)
        if (o->orangeState == 0) return;
    for (Orange* o : physicalMap->oranges) o->runWinAction();
    AudioEngine::instance().playEffect("Game/Sounds/OrangePass.mp3");
    if (demonstration) {
        // Shown, not won: no records; the player's own try of the level comes next.
        Trace::instance().event("hintEnd", {{"level", nowPlayLevelNum}, {"passed", true}});
        runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([] {
                                        Director::instance().replaceScene(
                                            TransitionFade::create(0.5f, GameScene::createScene()));
                                    })}));
        return;
    }
    NotificationCenter::instance().postNotification("SetLevelMessage");
    runAction(Sequence::create({DelayTime::create(5.0f), CallFunc::create([] {
                                    nowPlayLevelNum += 1;
                                    Scene* next = nowPlayLevelNum > 24 ? SelectScene::createScene()
                                                                       : GameScene::createScene();
                                    Director::instance().replaceScene(
                                        TransitionFade::create(0.5f, next));
                                })}));
}

void GameTouchBase::playAgain(Ref*) {
    // NOTE: level scenes built but not yet shown observe "PlayAgain" too. Only the
    // one on screen restarts, and only once a frame: otherwise every post of a
    // frame would make each new scene build another, doubling them.
    Director& director = Director::instance();
    // The layer sits directly under its scene, so its parent is compared with the running one. The
    // first restart of a frame leaves a scene pending, which turns away the rest.
    if (!getParent() || getParent() != director.getRunningScene() || director.hasPendingScene())
        return;
    // The level number is untouched, so the same level is built anew.
    director.replaceScene(TransitionFade::create(0.5f, GameScene::createScene()));
}

// ---- Dump ------------------------------------------------------------------

Trace::Json GameTouchBase::describeScene() const {
    using Json = Trace::Json;
    // A snapshot of the level for the dump. Every key is written even when there is nothing to
    // report, as null or an empty array, so a reader can rely on the same layout.
    Json j;
    j["name"] = typeName();
    j["level"] = nowPlayLevelNum;
    j["minHeight"] = minHeight;
    j["maxHeight"] = maxHeight;
    if (fallSpt)
        j["held"] = {{"kind", fallSpt->getName()},
                     {"x", fallSpt->getPositionX()},
                     {"y", fallSpt->getPositionY()},
                     {"z", fallSpt->getLocalZOrder()}};
    else
        j["held"] = nullptr;
    j["waiting"] = Json::array();
    for (const Sprite* s : fallSptVector)
        j["waiting"].push_back({{"kind", s->getName()},
                                {"x", s->getPositionX()},
                                {"y", s->getPositionY()},
                                {"scaleX", s->getScaleX()},
                                {"scaleY", s->getScaleY()}});
    j["fallen"] = Json::array();
    for (const Sprite* s : fallenSptVector)
        j["fallen"].push_back(
            {{"x", s->getPositionX()}, {"y", s->getPositionY()}, {"w", s->getContentSize().width}});
    j["cloud"] = cloudSpt ? point(cloudSpt) : Json(nullptr);
    // Takes a reference to an array of exactly seven, so the size is checked when compiling. Empty
    // slots are left out, so a place in the list is not the slot number.
    auto pool = [](Sprite* const(&sprites)[7]) {
        Json list = Json::array();
        for (const Sprite* s : sprites) {
            if (!s) continue;
            list.push_back({{"x", s->getPositionX()},
                            {"y", s->getPositionY()},
                            {"rotation", s->getRotation()},
                            {"scaleX", s->getScaleX()}});
        }
        return list;
    };
    j["lasers"] = pool(laserSpt);
    j["sparks"] = pool(sparkSpt);
    j["machines"] = Json::array();
    j["glass"] = Json::array();
    if (physicalMap) {
        for (const Sprite* m : {physicalMap->laserMachine1, physicalMap->laserMachine2}) {
            if (!m) continue;
            j["machines"].push_back({{"number", m->getTag()},
                                     {"direction", m->getName()},
                                     {"x", m->getPositionX()},
                                     {"y", m->getPositionY()},
                                     {"scaleX", m->getScaleX()},
                                     {"rotation", m->getRotation()}});
        }
        for (b2Body* body : physicalMap->glassBodies) {
            const Node* pane = getBodyNode(body);
            if (!pane) continue;
            // The size as shown, whereas updateCheckAllowFall tests against the pane's content
            // size; the two can differ if the pane is scaled.
            const Size shown = shownSize(*pane);
            j["glass"].push_back({{"pane", pane->getTag()},
                                  {"x", pane->getPositionX()},
                                  {"y", pane->getPositionY()},
                                  {"rotation", pane->getRotation()},
                                  {"w", shown.width},
                                  {"h", shown.height}});
        }
    }
    j["oranges"] = Json::array();
    if (physicalMap) {
        for (const Orange* o : physicalMap->oranges) {
            j["oranges"].push_back({{"kind", o->getTag()},
                                    {"state", o->orangeState},
                                    {"x", o->getPositionX()},
                                    {"y", o->getPositionY()},
                                    {"sprite", shownOrangeFrame(o->getOrangeSprite())}});
        }
    }
    j["orangesAlive"] = orangesAlive;
    j["debugDraw"] = physicalMap && physicalMap->debugDraw;
    return j;
}
