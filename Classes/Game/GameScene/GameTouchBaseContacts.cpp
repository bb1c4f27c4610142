// The level scene's contact rules: Box2D calls BeginContact from inside the
// world step, so the rules only start sounds, animations and timed sequences;
// the bodies they doom are destroyed later, by those sequences.
#include <string>

#include "Game/GameScene/GameTouchBase.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "Game/GameScene/Orange.h"
#include "GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/physics/BodyNode.h"

using namespace engine;

namespace {

bool isSoil(const std::string& name) {
    return name == "roundSoil" || name == "squareSoil";
}

}  // namespace

void GameTouchBase::BeginContact(b2Contact* contact) {
    b2Body* bodies[2] = {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()};
    Node* nodes[2] = {getBodyNode(bodies[0]), getBodyNode(bodies[1])};

    // Stage 1: what one side does on any contact of its own.
    for (int i = 0; i < 2; ++i) {
        Node* n = nodes[i];
        if (!n || bodies[i]->GetType() != b2_dynamicBody) continue;
        const std::string& name = n->getName();
        if (name == "orange" && n->getTag() == 2) {
            runOrangePainAction(bodies[i]);
        } else if (nowPlayLevelNum != 17 && name == "bomb") {
            runBombExplosion(bodies[i], "slow");
            return;
        } else if (name == "bullet") {
            AudioEngine::instance().playEffect("Game/Sounds/Bullet.mp3");
        }
    }
    // Stage 2: the pair rules need two display nodes.
    if (!nodes[0] || !nodes[1]) return;
    const std::string& nA = nodes[0]->getName();
    const std::string& nB = nodes[1]->getName();
    const b2BodyType tA = bodies[0]->GetType(), tB = bodies[1]->GetType();

    // Stage 3: two moving bodies.
    if (tA == b2_dynamicBody && tB == b2_dynamicBody) {
        if (nA == "bullet" && nB == "orange") {
            runOrangeFearAction(bodies[1]);
        } else if (nA == "orange" && nB == "bullet") {
            runOrangeFearAction(bodies[0]);
        } else if (nA == "fireCracker") {
            runFireCracker(bodies[0], "slow");
        } else if (nB == "fireCracker") {
            runFireCracker(bodies[1], "slow");
        } else if (nA == "bomb") {
            runBombExplosion(bodies[0], "slow");
        } else if (nB == "bomb") {
            runBombExplosion(bodies[1], "slow");
        }
        return;
    }
    // Stage 4: a moving body against a fixed one.
    int s = -1;
    if (tA == b2_staticBody && tB == b2_dynamicBody) s = 0;
    if (tA == b2_dynamicBody && tB == b2_staticBody) s = 1;
    if (s < 0) return;
    const std::string& S = nodes[s]->getName();
    const std::string& D = nodes[1 - s]->getName();
    if (S == "glass" && isSoil(D)) {
        runGlassBreak(bodies[s], "slow");
    } else if (S == "hairDryer" && isSoil(D)) {
        if (physicalMap) physicalMap->turnOffHairDryer();
    } else if (S == "bouncingBed") {
        runBouncingBedAction();
    } else if (S == "fireCracker") {
        runFireCracker(bodies[s], "slow");
    }
}

void GameTouchBase::EndContact(b2Contact*) {}

void GameTouchBase::runOrangePainAction(b2Body* body) {
    if (orangesAlive == 0) return;
    if (auto* orange = dynamic_cast<Orange*>(getBodyNode(body))) orange->runPainAction();
}

void GameTouchBase::runOrangeFearAction(b2Body* body) {
    body->SetAngularDamping(2.0f);
    if (auto* orange = dynamic_cast<Orange*>(getBodyNode(body))) orange->runSlowlyDieActionAction();
}

void GameTouchBase::runBouncingBedAction() {
    if (physicalMap) physicalMap->runBouncingBedAction();
}
