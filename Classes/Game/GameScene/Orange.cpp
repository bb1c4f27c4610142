// The orange's states, animations and death. Death requests may come from the
// contact listener inside the world step, so they only change the state, play a
// sound and start actions: the ghost hat's body is made by an instant action and
// the orange's body is destroyed by a step of the death sequence, both run when
// the engine steps actions, outside the world step.
#include "Game/GameScene/Orange.h"

#include <climits>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/physics/BodyNode.h"
#include "engine/physics/UnitMass.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

// One observer serves all oranges; it starts out empty, which is why setState tests it before the
// call.
std::function<void(Orange*, int, int)> Orange::stateObserver;

namespace {

// The values must stay distinct: the run methods ask orangeSprite by tag whether their own action
// is already under way.
enum ActionTag {
    TAG_PAIN = 1,
    TAG_HAT = 2,
    TAG_WIN = 3,
    TAG_WIN_WITH_HAT = 4,
    TAG_SLOW_DEATH = 5,
    TAG_FAST_DEATH = 6,
    TAG_FEAR = 7,
};

// Steps placed after an animation with this loop count would never get their turn, so it stands
// last in each sequence that uses it.
constexpr unsigned ENDLESS = UINT_MAX;

/// The orange frames an own hat has pictures for: the fear and the win.
constexpr int HAT_POSE_RANGES[][2] = {{19, 29}, {31, 35}, {70, 96}};

/// The height of the own hat on the standing orange, as a factor of its picture's height.
float hatHeightFactor(int kind) {
    return kind == 4 ? 0.65f : 0.8f;
}

std::string hatPoseName(int hat, int frame) {
    // The prefix is spelled "hate" in the picture names and has to stay so: hat 3 in frame 70 is
    // "hate3_70.png".
    return "hate" + std::to_string(hat) + "_" + std::to_string(frame) + ".png";
}

/// The frames "orange<from>.png" to "orange<to>.png", counting down when from > to.
Animate* orangeAnimate(int from, int to, float delay, unsigned loops = 1) {
    std::vector<int> numbers;
    int stepBy = from <= to ? 1 : -1;
    // The loop stops one step beyond `to`, so both ends are included: 109 to 97 gives 13 frames
    // counting down, and equal ends give a single frame.
    for (int n = from; n != to + stepBy; n += stepBy) numbers.push_back(n);
    return Animate::create(Animation::createWithFrameNames("orange%d.png", numbers, delay, loops));
}

/// Puts the sprite at `offset` as a step of a sequence.
Action* placeAt(Vec2 offset) {
    // MoveTo sets the position outright, so the offset counts from the container's origin, not
    // from where the sprite stands at that moment.
    return MoveTo::create(0, offset);
}

Action* retained(Action* action, int tag) {
    action->setTag(tag);
    // The extra reference keeps a prepared action alive between building and running, and after it
    // has finished; the destructor gives it back through releaseAction.
    action->retain();
    return action;
}

// Takes the pointer by reference to clear the field as well. Null is accepted, which matters when
// init gave up before the actions were built.
void releaseAction(Action*& action) {
    if (action) action->release();
    action = nullptr;
}

}  // namespace

Orange* Orange::create(int kind) {
    return createWith(new (std::nothrow) Orange(), [kind](Orange* o) {
        // The kind must be set before init, which chooses the hat and the idle animation by it.
        o->orangeKind = kind;
        return o->init();
    });
}

bool Orange::init() {
    if (!Sprite::init()) return false;
    // Written directly instead of through setState, so building an orange does not call the
    // observer.
    orangeState = 1;

    orangeSprite = Sprite::createWithSpriteFrameName("orange1.png");
    if (!orangeSprite) return false;
    orangeSprite->setAnchorPoint({0.5f, 0.42f});
    orangeSprite->setPosition(0, 0);
    addChild(orangeSprite);

    if (const int hat = hatNumber()) {
        hatSprite = Sprite::createWithSpriteFrameName("hate" + std::to_string(hat) + ".png");
        if (!hatSprite) return false;
        Size s = orangeSprite->getContentSize();
        // The hat is a child of the orange's picture, so this is measured within that picture and
        // the hat follows its moves. On a picture of 100 by 100 it sits at (50, 80), for kind 4 at
        // (50, 65).
        hatSprite->setPosition(0.5f * s.width, hatHeightFactor(orangeKind) * s.height);
        orangeSprite->addChild(hatSprite);
    }

    runInitAction();
    // These four calls build actions without starting them; the run methods later hand the kept
    // actions to orangeSprite. The fear and the hat's poses are built when they are needed.
    createPainAction();
    createDieAction();
    createWinAction();
    createHatAction();
    return true;
}

Orange::~Orange() {
    releaseAction(slowlyDieAction);
    releaseAction(fastDieAction);
    releaseAction(winAction);
    releaseAction(hatAction);
    releaseAction(winWithHatAction);
    releaseAction(painAction);
}

// Until this is called both pointers are null: the win does nothing, and a death still plays but
// has no body to remove and drops no ghost hat.
void Orange::setWorldAndBody(b2World* w, b2Body* body) {
    world = w;
    orangeBody = body;
}

void Orange::setState(int state) {
    int old = orangeState;
    // The new state is stored before the observer runs, so an observer that reads orangeState sees
    // the new value. Setting the same state again notifies nobody.
    orangeState = state;
    if (old != state && stateObserver) stateObserver(this, old, state);
}

int Orange::hatNumber() const {
    // Kind and hat number do not run in parallel: kind 4 wears hat 3 and kind 5 wears hat 2.
    switch (orangeKind) {
        case 3:
            return 1;
        case 4:
            return 3;
        case 5:
            return 2;
        default:
            return 0;
    }
}

bool Orange::hatHasPoses() const {
    if (!hatSprite) return false;
    auto& cache = SpriteFrameCache::instance();
    // The ranges cover 11, 5 and 27 frames, 43 pictures in all. One missing picture switches off
    // the poses for both fear and win, so hatPoses is not asked for a frame the cache lacks.
    for (const auto& range : HAT_POSE_RANGES)
        for (int frame = range[0]; frame <= range[1]; ++frame)
            if (!cache.hasSpriteFrame(hatPoseName(hatNumber(), frame))) return false;
    return true;
}

Action* Orange::hatPoses(int from, int to, unsigned loops) const {
    // The same frame count and delay as the orange's animation, so both change together.
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) numbers.push_back(n);
    // The hat's number is fixed in the pattern and %d is left for the frame: hat 1 gives
    // "hate1_%d.png". Unlike orangeAnimate, this counts upwards only, so `from` must not exceed
    // `to`.
    const std::string pattern = "hate" + std::to_string(hatNumber()) + "_%d.png";
    return Animate::create(Animation::createWithFrameNames(pattern.c_str(), numbers, 0.1f, loops));
}

void Orange::runOnHat(Action* sequence) {
    // The earlier sequence has to stop first, or two would set the same sprite's picture in turn.
    // Callers make sure that hatSprite is not null.
    hatSprite->stopAllActions();
    hatSprite->runAction(sequence);
}

void Orange::resetHat() {
    if (!hatSprite) return;
    // A fear or win sequence may have left the hat in a pose picture at mid-height, so picture and
    // place are both restored. Visibility is left to the caller.
    hatSprite->stopAllActions();
    hatSprite->setSpriteFrame("hate" + std::to_string(hatNumber()) + ".png");
    Size s = orangeSprite->getContentSize();
    hatSprite->setPosition(0.5f * s.width, hatHeightFactor(orangeKind) * s.height);
}

void Orange::runInitAction() {
    if (orangeKind != 1) return;
    // A random value of 0.3 gives k 0 and frames 1 to 9, and 0.7 gives k 1 and frames 10 to 18.
    // Played twice, either set takes 1.8 seconds, during which runPainAction turns requests away.
    int k = int(2 * random01());
    orangeSprite->runAction(orangeAnimate(9 * k + 1, 9 * k + 9, 0.1f, 2));
}

void Orange::createPainAction() {
    painAction = retained(orangeAnimate(110, 116, 0.08f), TAG_PAIN);
}

void Orange::createDieAction() {
    // Only one death ever runs, so both sequences share their common steps.
    Action* toFallOffset = placeAt({0, -17});
    Action* falling = orangeAnimate(49, 58, 0.02f);
    // Destroying the body is a step of the sequence: it comes 0.2 seconds into the fast death, and
    // 1.5 seconds into the slow one, whose 13 dying frames run first. It precedes the flight
    // because the flight moves this node, which must no longer be tied to a body.
    Action* bodyGoes = CallFunc::create([this] { removeBody(); });
    Action* flight = CallFunc::create([this] { startFlight(); });
    slowlyDieAction = retained(
        Sequence::create({orangeAnimate(36, 48, 0.1f), toFallOffset, falling, bodyGoes, flight}),
        TAG_SLOW_DEATH);
    fastDieAction =
        retained(Sequence::create({toFallOffset, falling, bodyGoes, flight}), TAG_FAST_DEATH);
}

void Orange::createWinAction() {
    winAction = retained(
        Sequence::create({orangeAnimate(31, 35, 0.1f), placeAt({0, -15}),
                          orangeAnimate(70, 85, 0.1f), orangeAnimate(86, 96, 0.1f, ENDLESS)}),
        TAG_WIN);
    // Frames 109 down to 97 are the hat animation in reverse and take the player's hat off in 1.3
    // seconds. No placing step follows, so the sprite stays where it was.
    winWithHatAction =
        retained(Sequence::create({orangeAnimate(109, 97, 0.1f), orangeAnimate(70, 85, 0.1f),
                                   orangeAnimate(86, 96, 0.1f, ENDLESS)}),
                 TAG_WIN_WITH_HAT);
}

void Orange::createHatAction() {
    hatAction = retained(orangeAnimate(97, 109, 0.1f), TAG_HAT);
}

void Orange::runWearHatAction() {
    if (orangeState != 1 || orangeSprite->getActionByTag(TAG_HAT)) return;
    resetHat();
    if (hatSprite) hatSprite->setVisible(false);
    // State 2 is what protects the orange: both deaths and the fear return at once unless the
    // state is 1.
    setState(2);
    // Box2D then stops the body from turning, though the angle it already has remains.
    if (orangeBody) orangeBody->SetFixedRotation(true);
    orangeSprite->stopAllActions();
    orangeSprite->setPosition(0, -12);
    orangeSprite->runAction(hatAction);
}

void Orange::runPainAction() {
    // Anything running (idle, hat, fear, win, death) takes precedence over pain.
    if (orangeSprite->getNumberOfRunningActions() > 0 || orangeSprite->getActionByTag(TAG_PAIN))
        return;
    // The state is not consulted, so an orange under the player's hat still shows pain once its
    // hat animation has ended.
    AudioEngine::instance().playEffect("Game/Sounds/OrangePain.mp3");
    orangeSprite->setPosition(0, -17);
    orangeSprite->runAction(painAction);
}

void Orange::runWinAction() {
    // NOTE: a dead orange ignores the win like every other request but pain.
    if (!orangeBody || orangeState == 0) return;
    orangeSprite->stopAllActions();
    // Resets the angle while the centre serves as the position. Box2D does not allow SetTransform
    // during a world step, so unlike the deaths, the win and the fear must be requested outside
    // contact callbacks.
    orangeBody->SetTransform(orangeBody->GetWorldCenter(), 0);
    // The win leaves orangeState as it is, so an orange without the player's hat can still die
    // while it cheers.
    const bool hatted = orangeState == 2;
    orangeSprite->runAction(hatted ? winWithHatAction : winAction);
    if (!hatSprite) return;
    resetHat();
    if (!hatHasPoses()) {
        hatSprite->setVisible(false);  // without its win pictures it would float off the head
        return;
    }
    // The own hat cheers along; under the player's hat it shows once that has come off.
    Action* onHead = CallFunc::create([this] {
        hatSprite->setVisible(true);
        // The pose pictures are centred on the orange's picture, whereas the standing hat sits
        // near its top.
        Size s = orangeSprite->getContentSize();
        hatSprite->setPosition(0.5f * s.width, 0.5f * s.height);
    });
    if (hatted) {
        // Thirteen copies of one frame at 0.1 seconds fill the 1.3 seconds in which the orange
        // plays frames 109 to 97; a different count would put the hat's poses out of step.
        std::vector<SpriteFrame*> standing(13, hatSprite->getSpriteFrame());
        runOnHat(Sequence::create({Animate::create(Animation::create(standing, 0.1f)), onHead,
                                   hatPoses(70, 85), hatPoses(86, 96, ENDLESS)}));
    } else {
        runOnHat(Sequence::create(
            {onHead, hatPoses(31, 35), hatPoses(70, 85), hatPoses(86, 96, ENDLESS)}));
    }
}

void Orange::runSlowlyDieActionAction() {
    if (orangeState != 1 || orangeSprite->getActionByTag(TAG_SLOW_DEATH)) return;
    // Changing the state first makes any further death request, such as a second contact in the
    // same world step, return at the check above.
    setState(0);
    orangeSprite->stopAllActions();
    AudioEngine::instance().playEffect("Game/Sounds/OrangeDie.mp3");
    resetHat();  // it falls off as it is worn standing
    if (hatSprite) {
        Vec2 p = getPosition() / PIXELS_PER_METER;
        // The place is taken now and passed by value, since the drop runs later. The action runs
        // on this node, so stopping the actions of orangeSprite does not cancel it.
        runAction(CallFunc::create([this, p] { dropHat({p.x, p.y}, 3); }));
    }
    orangeSprite->setPosition(0, 0);
    orangeSprite->runAction(slowlyDieAction);
}

void Orange::runFastDieAction() {
    if (orangeState != 1 || orangeSprite->getActionByTag(TAG_FAST_DEATH)) return;
    setState(0);
    AudioEngine::instance().playEffect("Game/Sounds/OrangeFastDie.mp3");
    resetHat();
    if (hatSprite) {
        // GetPosition with a capital G reads the body's centre, while getPosition in the slow
        // death reads the node; both are in pixels and become metres here.
        Vec2 p = GetPosition() / PIXELS_PER_METER;
        runAction(CallFunc::create([this, p] { dropHat({p.x, p.y}, 0); }));
    }
    orangeSprite->stopAllActions();
    orangeSprite->setPosition(0, 0);
    orangeSprite->runAction(fastDieAction);
}

void Orange::runFearAction() {
    if (orangeState != 1 || orangeSprite->getActionByTag(TAG_FEAR)) return;
    if (orangeBody) orangeBody->SetTransform(orangeBody->GetWorldCenter(), 0);
    Action* fear =
        Sequence::create({DelayTime::create(1.0f), placeAt({0, 7}), orangeAnimate(19, 23, 0.1f),
                          orangeAnimate(24, 29, 0.1f, ENDLESS)});
    // The fear is built anew each time, so its tag is set here. As its last step loops without
    // end, the check at the top keeps finding it and a repeated request changes nothing.
    fear->setTag(TAG_FEAR);
    orangeSprite->runAction(fear);
    if (!hatHasPoses()) return;
    // The delay and the frame ranges repeat those of the orange's own sequence; change one and the
    // other must follow, or hat and face drift apart.
    runOnHat(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] {
                                   Size s = orangeSprite->getContentSize();
                                   hatSprite->setPosition(0.5f * s.width, 0.5f * s.height);
                               }),
                               hatPoses(19, 23), hatPoses(24, 29, ENDLESS)}));
}

void Orange::SetApplyForce(b2Vec2 force) {
    // The second argument wakes a sleeping body. Box2D normally clears forces after a step, so a
    // lasting push needs a call for each step.
    if (orangeBody) orangeBody->ApplyForceToCenter(force, true);
}

Rect Orange::getBoundingBox() const {
    // The sprite's position is in this node's space, hence the conversion by this node. A centre
    // of (200, 300) and a size of 80 by 100 give a box starting at (160, 250).
    Vec2 p = convertToWorldSpace(orangeSprite->getPosition());
    Size s = orangeSprite->getBoundingBox().size;
    return Rect{p.x - 0.5f * s.width, p.y - 0.5f * s.height, s.width, s.height};
}

Vec2 Orange::GetPosition() {
    if (!orangeBody) return {0, 0};
    b2Vec2 c = orangeBody->GetWorldCenter();
    return {c.x * PIXELS_PER_METER, c.y * PIXELS_PER_METER};
}

void Orange::dropHat(b2Vec2 position, int z) {
    if (!hatSprite) return;
    // The fallen hat is added to the orange's parent, so it falls by itself and does not rise with
    // the orange.
    Node* parent = getParent();
    if (world && parent) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        b2Body* ghost = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = getRadius() / PIXELS_PER_METER;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 0;
        // As a sensor without category or mask bits the ghost collides with nothing and falls
        // through the whole level.
        fixture.isSensor = true;
        fixture.filter.categoryBits = 0;
        fixture.filter.maskBits = 0;
        ghost->CreateFixture(&fixture);
        // NOTE: without density the ghost needs Box2D 2.3's default mass to fall.
        setUnitMassAtOrigin(ghost);

        Sprite* hat = hatSprite->getFrameName().empty()
                          ? Sprite::createWithSpriteFrame(hatSprite->getSpriteFrame())
                          : Sprite::createWithSpriteFrameName(hatSprite->getFrameName());
        if (hat) {
            hat->setPosition(position.x * PIXELS_PER_METER, position.y * PIXELS_PER_METER);
            parent->addChild(hat, z);
            setBodyNode(ghost, hat);
        }
    }
    // The worn hat goes even if no ghost could be made. Clearing the pointer makes resetHat and
    // hatHasPoses treat the orange as hatless from here on.
    hatSprite->setVisible(false);
    hatSprite->removeFromParent();
    hatSprite = nullptr;
}

void Orange::removeBody() {
    setRotation(0);
    if (!orangeBody) return;
    // The link to this node is cut while the body still exists; after DestroyBody the pointer may
    // not be used. The null set below turns later forces and win requests into no-ops.
    setBodyNode(orangeBody, nullptr);
    if (world) world->DestroyBody(orangeBody);
    orangeBody = nullptr;
}

void Orange::startFlight() {
    orangeSprite->runAction(orangeAnimate(60, 69, 0.1f, ENDLESS));
    float height = Director::instance().getVisibleSize().height;
    // The node ends 1.5 screen heights up, at a steady fifth of the height per second: with height
    // 1000 and y 200 it rises 1300 in 6.5 seconds. "PlayAgain" is posted when that move is
    // complete.
    float rise = 1.5f * height - getPositionY();
    runAction(Sequence::create({MoveBy::create(5 * rise / height, {0, rise}), CallFunc::create([] {
                                    NotificationCenter::instance().postNotification("PlayAgain");
                                })}));
}
