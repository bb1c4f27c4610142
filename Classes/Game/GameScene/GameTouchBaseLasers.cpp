// The level scene's lasers: every frame each machine's beam is cast through the
// world to the first body it meets, the second machine's beam reflects at glass
// up to four times, and whatever touches a beam is judged: bullets vanish,
// oranges die fast, bombs and fire crackers explode at once. The same check kills
// an orange that fell far below the screen. Nothing here destroys a body: the
// deletions and blasts it starts run from timed actions.
#include <cmath>
#include <iterator>

#include "Game/GameScene/BulletRain.h"
#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "Game/GameScene/RayCastClosestCallback.h"
#include "Game/GameScene/TurnedBox.h"
#include "GameGlobals.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/physics/BodyNode.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {

/// Where beams and sparks wait, below the screen, while they are not used.
const Vec2 PARKED{0, -500};
/// The deepest reflection beam: laserSpt[2] to laserSpt[5] are reflections 1 to 4.
constexpr int LAST_REFLECTION = 5;
/// A ray's hit lies on the pane's edge; this much slack keeps rounding from losing it.
constexpr float ON_PANE_SLACK = 0.5f;

Vec2 pixels(const b2Vec2& metres) {
    return {toPixels(metres.x), toPixels(metres.y)};
}

b2Vec2 metres(Vec2 p) {
    return {toMeters(p.x), toMeters(p.y)};
}

// Stretches a beam from `start` to `end`: the picture's width is the beam's length.
void stretchBeam(Sprite* beam, float pictureWidth, Vec2 start, Vec2 end) {
    const Vec2 d = end - start;
    if (pictureWidth > 0) beam->setScaleX(d.length() / pictureWidth);
    beam->setPosition(start + d * 0.5f);
}

void traceLaser(const char* what) {
    // The line is built only when it is written: the check runs every frame.
    if (Trace::instance().enabled()) Trace::instance().event("laser", {{"what", what}});
}

}  // namespace

void GameTouchBase::updateLaser() {
    if (nowPlayLevelNum == 1 || !physicalMap) return;
    // The panes as turned rectangles, each turn worked out once for every reflection.
    paneBoxes.clear();
    for (b2Body* body : physicalMap->glassBodies) {
        // NOTE: the pane as shown (its picture scaled to the map rectangle), so that a
        // pane of any size reflects along its whole face.
        if (const Node* pane = getBodyNode(body))
            paneBoxes.emplace_back(pane->getPosition(), shownSize(*pane), pane->getRotation());
    }
    if (physicalMap->laserMachine1) createMachineLaser(physicalMap->laserMachine1);
    if (physicalMap->laserMachine2) createMachineLaser(physicalMap->laserMachine2);
}

void GameTouchBase::createMachineLaser(Sprite* machine) {
    const Size visible = Director::instance().getVisibleSize();
    const bool first = machine->getTag() == 1;
    Sprite* beam = laserSpt[first ? 0 : 1];
    Sprite* spark = sparkSpt[first ? 0 : 1];
    Vec2 start = machine->getPosition(), end;
    // Level 13's horizontal beams rise over their length.
    const float rise = nowPlayLevelNum == 13 ? 80.0f : 0.0f;
    const std::string& direction = machine->getName();
    if (direction == "left") {
        start = start + Vec2{-1, 0};
        end = start + Vec2{-visible.width, rise};
    } else if (direction == "right") {
        start = start + Vec2{1, 0};
        end = start + Vec2{visible.width, rise};
    } else if (direction == "down") {
        start = start + Vec2{0, -1};
        end = start - Vec2{0, visible.height};
    } else {
        return;  // not a machine the beams know
    }
    RayCastClosestCallback callback;
    world->RayCast(&callback, metres(start), metres(end));
    if (callback.hit) end = pixels(callback.point);
    const Vec2 d = end - start;
    stretchBeam(beam, laserSpt[0]->getContentSize().width, start, end);
    beam->setRotation(-d.angle() * DEGREES_PER_RADIAN);
    spark->setPosition(end);
    if (!first) updateRays(callback, 2, laserSpt[1]->getRotation());
}

void GameTouchBase::updateRays(const RayCastClosestCallback& callback, int n,
                               float incomingRotation) {
    if (n > LAST_REFLECTION || !callback.hit) {
        parkLasersFrom(n);
        return;
    }
    const Vec2 p = pixels(callback.point);
    bool onGlass = false;
    for (const TurnedBox& pane : paneBoxes) {
        if (pane.meetsCircle(p, ON_PANE_SLACK)) {
            onGlass = true;
            break;
        }
    }
    if (!onGlass) {
        parkLasersFrom(n);
        return;
    }
    Sprite* beam = laserSpt[n];
    const float out = -2 * std::atan2(callback.normal.y, callback.normal.x) * DEGREES_PER_RADIAN -
                      incomingRotation - 180;
    beam->setRotation(out);
    const float width = Director::instance().getVisibleSize().width;
    const float radians = out * RADIANS_PER_DEGREE;
    Vec2 end = p + Vec2{width * std::cos(radians), width * std::sin(-radians)};
    RayCastClosestCallback next;
    world->RayCast(&next, metres(p), metres(end));
    if (next.hit) end = pixels(next.point);
    stretchBeam(beam, laserSpt[1]->getContentSize().width, p, end);
    sparkSpt[n]->setPosition(end);
    updateRays(next, n + 1, beam->getRotation());
}

void GameTouchBase::parkLasersFrom(int n) {
    for (int k = n; k <= 6; ++k) {
        laserSpt[k]->setRotation(0);
        laserSpt[k]->setPosition(PARKED);
        sparkSpt[k]->setPosition(PARKED);
    }
}

bool GameTouchBase::circleMeetsBeam(Vec2 centre, float radius) const {
    for (size_t i = 0; i < beamBoxCount; ++i)
        if (beamBoxes[i].meetsCircle(centre, radius)) return true;
    return false;
}

bool GameTouchBase::circleMeetsBeamBox(Vec2 centre, float radius) const {
    for (const Sprite* beam : laserSptVector)
        if (beam->getBoundingBox().intersectsCircle(centre, radius)) return true;
    return false;
}

void GameTouchBase::checkLaserAndBullectAndOrange() {
    const float fallLine = -Director::instance().getVisibleSize().height / 2;
    beamBoxCount = 0;
    for (const Sprite* beam : laserSptVector) {
        if (beamBoxCount == std::size(beamBoxes)) break;
        const Size& s = beam->getContentSize();
        beamBoxes[beamBoxCount++] = TurnedBox(
            beam->getPosition(), {s.width * beam->getScaleX(), s.height}, beam->getRotation());
    }
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        Node* node = getBodyNode(b);
        if (!node || b->GetType() == b2_staticBody) continue;
        const std::string& kind = node->getName();
        if (kind == "bullet") {
            auto* bullet = static_cast<BulletRain*>(node);
            if (circleMeetsBeam(bullet->getPosition(), bullet->getRadius())) {
                if (bullet->isDeleted == 0) traceLaser("bullet");
                bullet->deleteBulletRain(0);
            }
        } else if (kind == "orange") {
            auto* orange = static_cast<Orange*>(node);
            if (orange->getPositionY() <= fallLine) {
                orangesAlive = 0;
                orange->runFastDieAction();
            }
            if (circleMeetsBeam(orange->GetPosition(), Orange::getRadius())) {
                // Traced when it changes something: a live orange, or the level's pass.
                if (orangesAlive != 0 || orange->orangeState == 1) traceLaser("orange");
                orangesAlive = 0;
                orange->runFastDieAction();
            }
        } else if (kind == "bomb") {
            auto* bomb = static_cast<Sprite*>(node);
            if (circleMeetsBeamBox(bomb->getPosition(), bomb->getContentSize().width * 0.4f)) {
                if (!isExploding(node)) traceLaser("bomb");
                runBombExplosion(b, "fast");
            }
        } else if (kind == "fireCracker") {
            if (circleMeetsBeamBox(node->getPosition(), 30)) {
                if (!isExploding(node)) traceLaser("fireCracker");
                runFireCracker(b, "fast");
            }
        }
    }
}
