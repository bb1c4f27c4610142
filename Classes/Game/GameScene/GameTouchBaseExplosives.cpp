// The level scene's explosives and glass breaking. A bomb or a fire cracker burns
// its fuse (on a contact) or not (on a laser or another blast), then blasts:
// loose objects are pushed away, a bomb also sets off one fire cracker, breaks
// one pane and on some levels kills oranges. A pane cracks, then shatters into
// its shards. Every body is destroyed and every body type changed by a closure
// of the node's timed sequence, never inside the world step.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "Game/GameScene/TurnedBox.h"
#include "GameGlobals.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Units.h"
#include "engine/physics/BodyNode.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {

/// Tags of an explosive's sequence: with its fuse, or at once.
constexpr int SLOW_TAG = 10, FAST_TAG = 11;
/// Tag of a pane's cracking sequence.
constexpr int GLASS_TAG = 12;
/// A blast reaches bodies whose box lies within this many pixels of its centre.
constexpr float REACH = 100;
/// How much more a blast pushes what is near than what is at the edge of its reach.
constexpr float FALLOFF = 5000;
/// Every blast pushes at least this much (newtons times 64).
constexpr float BOMB_BASE = 23000, FIRE_CRACKER_BASE = 60000, FIRE_CRACKER_BASE_LEVEL_18 = 15000;
/// A bomb breaks a pane whose rectangle lies within this many pixels of the blast centre.
constexpr float PANE_REACH = 22;
/// What a fire cracker's blast gives level 20's release block and its oranges.
const b2Vec2 RELEASE_PUSH{150, 500};

// The push of a blast at `centre` on something at `at`, `width` pixels wide. It is not
// clamped: what is nearer than half its width gets more than FALLOFF + base.
Vec2 blastForce(Vec2 at, Vec2 centre, float width, float base) {
    const Vec2 d = at - centre;
    const float dist = d.length() - width / 2;
    return d.normalized() * ((1 - dist / REACH) * FALLOFF + base);
}

b2Vec2 metres(Vec2 f) {
    return {toMeters(f.x), toMeters(f.y)};
}

/// The danger zone's rings: dashes every this many degrees, drawn where the rule kills.
constexpr int ZONE_DASHES = 28;
const Color4F ZONE_COLOR{0.93f, 0.16f, 0.16f, 0.85f};

// On these levels a bomb blast kills the oranges it reaches, where the rule holds.
bool blastKills(Vec2 orange, Vec2 centre) {
    switch (nowPlayLevelNum) {
        case 6:
            return orange.x <= centre.x + 15;
        case 9:
            return orange.y >= 440;
        case 11:
            return centre.y < 295;
        case 14:
            return centre.y < 240;
        default:
            return false;
    }
}

}  // namespace

bool GameTouchBase::blastCanKill(int level) {
    return level == 6 || level == 9 || level == 11 || level == 14;
}

void GameTouchBase::updateDangerZone() {
    if (!blastCanKill(nowPlayLevelNum) || rainStarted) return;
    if (!dangerZone) {
        dangerZone = DrawNode::create();
        dangerZone->setName("DangerZone");
        addChild(dangerZone, 3);
    }
    dangerZone->clear();
    // An orange dies when its box comes within REACH of the blast and the level's rule
    // holds where it stands: the rings are drawn, dash by dash, where both would be so.
    const float outer = REACH + Orange::getRadius();
    auto zone = [this, outer](Vec2 c) {
        for (float r : {outer, outer * 0.6f}) {
            for (int i = 0; i < ZONE_DASHES; ++i) {
                const float a0 = 6.2831853f * float(i) / ZONE_DASHES;
                const float a1 = 6.2831853f * (float(i) + 0.55f) / ZONE_DASHES;
                const Vec2 p0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
                const Vec2 p1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
                if (blastKills((p0 + p1) * 0.5f, c))
                    dangerZone->drawSegment(p0, p1, 2.5f, ZONE_COLOR);
            }
        }
    };
    if (fallSpt && fallSpt->getName() == "bomb") zone(fallSpt->getPosition());
    if (!physicalMap) return;
    for (b2Body* body : physicalMap->bombBodies)
        if (const Node* bomb = getBodyNode(body)) zone(bomb->getPosition());
}

bool GameTouchBase::isExploding(const Node* node) {
    return node && (node->getActionByTag(SLOW_TAG) || node->getActionByTag(FAST_TAG));
}

void GameTouchBase::runBombExplosion(b2Body* body, std::string mode) {
    runExplosive(body, mode, true);
}

void GameTouchBase::runFireCracker(b2Body* body, std::string mode) {
    runExplosive(body, mode, false);
}

void GameTouchBase::runExplosive(b2Body* body, const std::string& mode, bool isBomb) {
    Node* node = getBodyNode(body);
    if (!node || isExploding(node)) return;
    const bool slow = mode == "slow";
    for (auto it = preparedExplosions.begin(); it != preparedExplosions.end(); ++it) {
        if (it->body != body) continue;
        RefPtr<Action> sequence = slow ? it->slow : it->fast;
        preparedExplosions.erase(it);  // an explosive goes off once
        node->runAction(sequence.get());
        return;
    }
    node->runAction(makeExplosion(body, node, mode, isBomb));
}

void GameTouchBase::prepareExplosions() {
    // NOTE: made when the rain starts, so that an explosion in the rain allocates
    // nothing; the same sequences runExplosive would make at that moment.
    preparedExplosions.clear();
    if (!physicalMap) return;
    for (bool isBomb : {true, false}) {
        for (b2Body* body : isBomb ? physicalMap->bombBodies : physicalMap->fireCrackerBodies) {
            Node* node = getBodyNode(body);
            if (!node || isExploding(node)) continue;
            preparedExplosions.push_back({body, makeExplosion(body, node, "slow", isBomb),
                                          makeExplosion(body, node, "fast", isBomb)});
            node->reserveActions(1);
        }
    }
}

Sequence* GameTouchBase::makeExplosion(b2Body* body, Node* node, const std::string& mode,
                                       bool isBomb) {
    const bool slow = mode == "slow";
    const char* frames = isBomb ? "bomb%d.png" : "fireCracker%d.png";
    Animation* fuse = Animation::createWithFrameNames(frames, {1, 2, 3, 4, 5}, 0.1f);
    Animation* explosion = isBomb
                               ? Animation::createWithFrameNames(frames, {6, 7, 8, 9, 10, 11}, 0.1f)
                               : Animation::createWithFrameNames(frames, {7, 8, 9, 10, 11}, 0.1f);
    auto blastStart = CallFunc::create([this, body, node, isBomb, mode] {
        if (Trace::instance().enabled())
            Trace::instance().event("blast", {{"kind", isBomb ? "bomb" : "fireCracker"},
                                              {"mode", mode},
                                              {"x", node->getPositionX()},
                                              {"y", node->getPositionY()}});
        AudioEngine::instance().playEffect("Game/Sounds/Bomb.mp3");
        for (Node* child : node->getChildren())
            if (child->getName() == "FuseSpark") child->setVisible(false);
        if (physicalMap) {
            auto& list = isBomb ? physicalMap->bombBodies : physicalMap->fireCrackerBodies;
            auto it = std::find(list.begin(), list.end(), body);
            if (it != list.end()) list.erase(it);
        }
        setBodyNode(body, nullptr);
        world->DestroyBody(body);
    });
    auto blast = CallFunc::create([this, node, isBomb] {
        if (isBomb)
            blastBomb(node);
        else
            blastFireCracker(node);
    });
    auto removal = CallFunc::create([node] {
        node->setVisible(false);
        node->removeFromParentAndCleanup(true);
    });
    std::vector<Action*> steps;
    if (slow) {
        // The fuse's spark shows from the moment it is lit, through any wait: the cause
        // of the blast to come is there to see.
        Sprite* spark = Sprite::createWithSpriteFrameName("spark1.png");
        const Size size = node->getContentSize();
        spark->setName("FuseSpark");
        spark->setScale(0.55f);
        spark->setVisible(false);
        spark->setPosition(isBomb ? Vec2{size.width * 0.72f, size.height * 0.96f}
                                  : Vec2{size.width * 0.5f, size.height});
        spark->reserveActions(1);
        node->addChild(spark, 1);
        RefPtr<Action> sparkle = Animate::create(Animation::createWithFrameNames(
            "spark%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.05f, UINT_MAX));
        steps.push_back(CallFunc::create([spark, sparkle] {
            spark->setVisible(true);
            spark->runAction(sparkle.get());
        }));
        // This level's fire crackers wait a moment before their fuse burns.
        if (!isBomb && nowPlayLevelNum == 20) steps.push_back(DelayTime::create(1.0f));
        steps.push_back(Animate::create(fuse));
    }
    steps.insert(steps.end(), {blastStart, blast, Animate::create(explosion), removal});
    Sequence* sequence = Sequence::create(steps);
    sequence->setTag(slow ? SLOW_TAG : FAST_TAG);
    return sequence;
}

void GameTouchBase::applyBlastForce(b2Body* body, Vec2 centre, float base) {
    const Node* node = getBodyNode(body);
    if (!node) return;
    const Rect box = node->getBoundingBox();
    if (!box.intersectsCircle(centre, REACH)) return;
    const b2Vec2& c = body->GetWorldCenter();
    const Vec2 f = blastForce({toPixels(c.x), toPixels(c.y)}, centre, box.size.width, base);
    body->ApplyForceToCenter(metres(f), true);
}

void GameTouchBase::blastFireCracker(Node* node) {
    if (!physicalMap) return;
    LoadingPhysicalMap& map = *physicalMap;
    const Vec2 centre = node->getPosition();
    float base = FIRE_CRACKER_BASE;
    if (nowPlayLevelNum == 18) {
        // The blast lets this level's pivot board go, and pushes less.
        if (map.pivotBoardBody) map.pivotBoardBody->SetType(b2_dynamicBody);
        base = FIRE_CRACKER_BASE_LEVEL_18;
    }
    for (b2Body* body : map.objectBodies) applyBlastForce(body, centre, base);
    if (nowPlayLevelNum == 20 && map.blastReleaseBody &&
        map.blastReleaseBody->GetType() == b2_staticBody) {
        map.blastReleaseBody->SetType(b2_dynamicBody);
        map.blastReleaseBody->ApplyForceToCenter(RELEASE_PUSH, true);
        for (Orange* orange : map.oranges) orange->SetApplyForce(RELEASE_PUSH);
    }
}

void GameTouchBase::blastBomb(Node* node) {
    if (!physicalMap) return;
    LoadingPhysicalMap& map = *physicalMap;
    const Vec2 centre = node->getPosition();
    for (b2Body* body : map.objectBodies) applyBlastForce(body, centre, BOMB_BASE);
    // The other bombs are only pushed; a contact may set them off later.
    for (b2Body* body : map.bombBodies) applyBlastForce(body, centre, BOMB_BASE);
    // The first fire cracker in reach, in list order, goes off with it.
    for (b2Body* body : map.fireCrackerBodies) {
        const Node* cracker = getBodyNode(body);
        if (cracker && cracker->getBoundingBox().intersectsCircle(centre, REACH)) {
            runFireCracker(body, "fast");
            break;
        }
    }
    for (Orange* orange : map.oranges) {
        const Rect box = orange->getBoundingBox();
        if (!box.intersectsCircle(centre, REACH)) continue;
        // Elsewhere the blast does nothing to an orange: no push, no harm.
        if (!blastKills(orange->getPosition(), centre)) continue;
        const Vec2 f = blastForce(orange->getPosition(), centre, box.size.width, BOMB_BASE);
        orange->SetApplyForce(metres(f));
        orangesAlive = 0;
        orange->runFastDieAction();
    }
    // The first pane close enough, in list order, breaks.
    for (b2Body* body : map.glassBodies) {
        const Node* pane = getBodyNode(body);
        if (pane && circleMeetsTurnedBox(centre, PANE_REACH, pane->getPosition(), shownSize(*pane),
                                         pane->getRotation())) {
            runGlassBreak(body, "fast");
            break;
        }
    }
}

void GameTouchBase::runGlassBreak(b2Body* body, std::string mode) {
    Node* pane = getBodyNode(body);
    if (!pane || pane->getActionByTag(GLASS_TAG)) return;
    const bool fast = mode == "fast";
    if (fast || mode == "slow") {
        for (auto it = preparedGlassBreaks.begin(); it != preparedGlassBreaks.end(); ++it) {
            if (it->body != body) continue;
            RefPtr<Action> sequence = fast ? it->fast : it->slow;
            preparedGlassBreaks.erase(it);  // a pane breaks once
            pane->runAction(sequence.get());
            return;
        }
    }
    pane->runAction(makeGlassBreak(body, mode));
}

size_t GameTouchBase::prepareGlassBreaks() {
    // NOTE: made when the rain starts, as prepareExplosions; the shards too.
    preparedGlassBreaks.clear();
    if (!physicalMap) return 0;
    for (b2Body* body : physicalMap->glassBodies) {
        Node* pane = getBodyNode(body);
        if (!pane || pane->getActionByTag(GLASS_TAG)) continue;
        preparedGlassBreaks.push_back(
            {body, makeGlassBreak(body, "slow"), makeGlassBreak(body, "fast")});
        pane->reserveActions(1);
    }
    return physicalMap->prepareGlassTatters();
}

Sequence* GameTouchBase::makeGlassBreak(b2Body* body, const std::string& mode) {
    Animation* crack =
        mode == "fast" ? Animation::createWithFrameNames("glass%d.png", {6}, 0.1f)
                       : Animation::createWithFrameNames("glass%d.png", {1, 2, 3, 4, 5, 6}, 0.1f);
    Sequence* sequence =
        Sequence::create({Animate::create(crack),
                          CallFunc::create([this, body, mode] { shatterGlass(body, mode); })});
    sequence->setTag(GLASS_TAG);
    return sequence;
}

void GameTouchBase::shatterGlass(b2Body* body, const std::string& mode) {
    Node* pane = getBodyNode(body);
    if (!pane || !physicalMap) return;
    AudioEngine::instance().playEffect("Game/Sounds/Glass.mp3");
    physicalMap->deleteGlassFormVector(body);
    setBodyNode(body, nullptr);
    world->DestroyBody(body);
    pane->setVisible(false);
    const float rotation = pane->getRotation();
    const int index = pane->getTag();
    if (Trace::instance().enabled())
        Trace::instance().event("glass", {{"pane", index}, {"mode", mode}});
    pane->removeFromParentAndCleanup(true);
    physicalMap->createGlassTatter(index, rotation);
}
