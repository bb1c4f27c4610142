// The map node's walk of the object group "Object": each object it knows by
// name becomes its body, sprite, list entry and timed set-up. Plain scenery,
// oranges and loose objects are made here; the mechanisms and glass panes have
// their builders beside their methods.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Units.h"

using namespace engine;

namespace {

// A polyline's vertices in metres, relative to the object's origin, y turned up.
std::vector<b2Vec2> polylineOf(const ValueMap& object) {
    std::vector<b2Vec2> points;
    for (const Value& p : valueAt(object, "polylinePoints").asValueVector()) {
        const ValueMap& m = p.asValueMap();
        // Only the offsets are converted; the object's own x and y go to the builder as a separate
        // argument, so adding them here would shift the shape twice.
        points.push_back(
            {toMeters(valueAt(m, "x").asFloat()), -toMeters(valueAt(m, "y").asFloat())});
    }
    return points;
}

// The number written in `digits` as the walk compares names ("3", not "03"), if at
// most three digits; -1 otherwise.
int canonicalNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int n = std::atoi(digits.c_str());
    return std::to_string(n) == digits ? n : -1;
}

// Pane and shard number of a "glassTatter_P_N" name within the game's ranges (panes 0
// to 12, shards 1 to 13); false for any other name.
bool shardNameOf(const std::string& name, int& pane, int& number) {
    const std::string rest = name.substr(std::string("glassTatter_").size());
    const size_t bar = rest.find('_');
    if (bar == std::string::npos) return false;
    pane = canonicalNumber(rest.substr(0, bar));
    number = canonicalNumber(rest.substr(bar + 1));
    return pane >= 0 && pane <= 12 && number >= 1 && number <= 13;
}

// The pane index of a "glass_N" name, written as the walk compares it ("glass_3",
// not "glass_03"); -1 when it is not such a name.
// Kinds the walk makes as moving bodies, and the explosives among all kinds.
bool isDynamicKind(const std::string& name) {
    for (const char* kind : {"orange", "orange_1", "orange_2", "orange_3", "object_1_1",
                             "object_2_1", "object_6_1", "object_6_2", "bomb", "object_20_1",
                             "bigIronBall", "object_9_1", "car_body", "wheel", "fireCracker"})
        if (name == kind) return true;
    return false;
}
bool isExplosiveKind(const std::string& name) {
    return name == "bomb" || name == "fireCracker" || name == "StaticFireCracker";
}

int paneIndexOf(const std::string& name) {
    return canonicalNumber(name.substr(6));
}

}  // namespace

// Returns the reason for the first failed test, in the order position, size, points; an empty
// string means the object fits.
std::string LoadingPhysicalMap::whyObjectDoesNotFit(const ValueMap& object) {
    // The finite test is needed because every comparison with NaN is false, so NaN would pass the
    // size test alone. A value of exactly LEVEL_EXTENT, positive or negative, is still inside.
    auto outside = [](float v) { return !std::isfinite(v) || std::fabs(v) > LEVEL_EXTENT; };
    for (const char* key : {"x", "y"})
        if (outside(valueAt(object, key).asFloat()))
            return std::string(key) + " " + valueAt(object, key).asString() +
                   " lies outside the level";
    for (const char* key : {"width", "height"}) {
        const float v = valueAt(object, key).asFloat();
        if (outside(v) || v < 0)
            return std::string(key) + " " + valueAt(object, key).asString() +
                   " is not a size a level can hold";
    }
    // Points are offsets from the object's origin and are measured as such, without adding x and
    // y.
    for (const char* list : {"polylinePoints", "points"}) {
        for (const Value& p : valueAt(object, list).asValueVector()) {
            const ValueMap& m = p.asValueMap();
            if (outside(valueAt(m, "x").asFloat()) || outside(valueAt(m, "y").asFloat()))
                return std::string("a point of its ") + list + " lies outside the level";
        }
    }
    return {};
}

void LoadingPhysicalMap::addPhysicalComponent() {
    if (!objectGroup) return;
    const ValueVector objects = *objectGroup;
    if (objects.size() > MAX_OBJECTS)
        reportBadObject("object group \"Object\":",
                        std::to_string(objects.size()) + " objects, more than " +
                            std::to_string(MAX_OBJECTS) + "; the rest are refused");
    // Names the walk does not know, said in one line after it: a misspelt "Orange"
    // must not pass for scenery.
    std::vector<std::string> unknown;
    for (size_t index = 0; index < objects.size() && index < MAX_OBJECTS; ++index) {
        const ValueMap& object = objects[index].asValueMap();
        const std::string name = valueAt(object, "name").asString();
        // NOTE: every object, of every kind, passes this one check before its numbers
        // are read, so Box2D never sees a non-finite or absurd position or size.
        if (std::string why = whyObjectDoesNotFit(object); !why.empty()) {
            reportBadObject("object " + std::to_string(index) + " \"" + name + "\":",
                            why + "; refused");
            continue;
        }
        const float x = valueAt(object, "x").asFloat();
        const float y = valueAt(object, "y").asFloat();
        const float width = valueAt(object, "width").asFloat();
        const float height = valueAt(object, "height").asFloat();
        const Vec2 centre{x + width / 2, y + height / 2};
        const Vec2 circleCentre{x + width / 2, y + width / 2};
        // An object drawn without a size (its picture gives it) still covers some ground.
        constexpr float LEAST = 16;
        const Rect box{x, y, std::max(width, LEAST), std::max(height, LEAST)};
        if (!budget.admit(index, isDynamicKind(name), isExplosiveKind(name), box)) continue;

        if (name == "board") {
            createB2BodyNoSprite(centre, boxShape(width / 2, height / 2));
        } else if (name == "orange") {
            if (nowPlayLevelNum == 5) {
                // This level's orange drops in once the level is on screen.
                ++lateOranges;
                runAction(Sequence::create(
                    {DelayTime::create(2.0f),
                     CallFunc::create([this, centre] { createOrange(2, centre); })}));
            } else {
                createOrange(1, centre);
            }
        } else if (name == "orange_1") {
            createOrange(3, centre);
        } else if (name == "orange_2") {
            createOrange(4, centre);
        } else if (name == "orange_3") {
            createOrange(5, centre);
        } else if (name == "static_object") {
            createB2BodyNoSprite(Vec2{x, y}, polylineOf(object));
        } else if (name == "object_2_1" || name == "object_6_1" || name == "object_6_2") {
            const float density = name == "object_2_1" ? 0.5f : name == "object_6_1" ? 1.0f : 0.4f;
            objectBodies.push_back(createB2BodyWithSprite(centre, {width, height}, name + ".png",
                                                          false, boxShape(width / 2, height / 2),
                                                          density, 1.0f));
        } else if (name == "object_1_1") {
            Sprite* sprite = Sprite::createWithSpriteFrameName("object_1_1.png");
            sprite->setPosition(centre);
            addChild(sprite);
            objectBodies.push_back(createCubeB2BodyBySprite(sprite, 0.2f, 1.0f));
        } else if (name == "laserMachine_1" || name == "laserMachine_2") {
            addLaserMachine(name, {x, y}, polylineOf(object));
        } else if (name.rfind("glass_", 0) == 0) {
            const int pane = paneIndexOf(name);
            if (pane < 0 || pane > 12)
                reportBadObject(name, "is no glass pane (glass_0 to glass_12); left out");
            else
                addGlassPane(pane, centre, {width, height});
        } else if (int pane = 0, number = 0;
                   name.rfind("glassTatter_", 0) == 0 && shardNameOf(name, pane, number)) {
            addGlassShard(index, pane, number, object);
        } else if (name == "hairDryer") {
            addHairDryer(centre, {width, height});
        } else if (name == "bouncingBed") {
            addBouncingBed(centre, {width, height});
        } else if (name == "bomb" || name == "object_20_1") {
            // The second kind has no kind name: blasts push it, nothing sets it off.
            Sprite* sprite = Sprite::createWithSpriteFrameName(name + ".png");
            if (name == "bomb")
                sprite->setName("bomb");
            else
                sprite->setPosition(circleCentre);
            addChild(sprite);
            b2CircleShape circle;
            circle.m_radius = toMeters(width / 2);
            bombBodies.push_back(
                createB2BodyWithExternalSprite(sprite, circleCentre, circle, 1.0f, 1.0f));
        } else if (name == "object_20_2") {
            blastReleaseBody =
                createB2BodyWithSprite(centre, {width, height}, "object_20_2.png", true,
                                       boxShape(width / 2, height / 2), 1.0f, 1.0f);
        } else if (name == "bigIronBall") {
            Sprite* sprite = Sprite::createWithSpriteFrameName("bigIronBall.png");
            addChild(sprite);
            const float d = sprite->getContentSize().width;
            b2CircleShape circle;
            circle.m_radius = toMeters(d / 2);
            objectBodies.push_back(createB2BodyWithExternalSprite(
                sprite, Vec2{x + d / 2, y + d / 2}, circle, 0.7f, 0.1f));
        } else if (name == "object_9_1") {
            // The pivot board; a "nail" object pins it.
            Sprite* sprite = Sprite::createWithSpriteFrameName("object_9_1.png");
            sprite->setPosition(centre);
            addChild(sprite);
            pivotBoardBody = createCubeB2BodyBySprite(sprite, 0.4f, 0.1f);
            // This level's board hangs still until a fire cracker goes off.
            if (nowPlayLevelNum == 18) pivotBoardBody->SetType(b2_staticBody);
            objectBodies.push_back(pivotBoardBody);
        } else if (name == "nail") {
            addNail(centre);
        } else if (name == "car_body") {
            addCarBody(centre, {width, height});
        } else if (name == "wheel") {
            addWheel(circleCentre, width / 2);
        } else if (name == "fireCracker") {
            Sprite* sprite = Sprite::createWithSpriteFrameName("fireCracker.png");
            sprite->setName("fireCracker");
            addChild(sprite);
            fireCrackerBodies.push_back(createB2BodyWithExternalSprite(
                sprite, centre, boxShape(width / 2, height / 2), 1.0f, 1.0f));
        } else if (name == "StaticFireCracker") {
            Sprite* sprite = Sprite::createWithSpriteFrameName("fireCracker.png");
            sprite->setPosition(centre);
            sprite->setName("fireCracker");
            addChild(sprite);
            b2Body* body = createB2BodyWithExternalSprite(
                sprite, centre, boxShape(width / 2, height / 2), 1.0f, 1.0f);
            body->SetType(b2_staticBody);
            fireCrackerBodies.push_back(body);
        } else {
            unknown.push_back("object " + std::to_string(index) + " \"" + name + "\"");
        }
    }
    reportUnknownNames(unknown);
    for (const std::string& refusal : budget.refusals())
        reportBadObject("object group \"Object\":", refusal);
}

void LoadingPhysicalMap::reportUnknownNames(const std::vector<std::string>& unknown) const {
    if (unknown.empty()) return;
    // A map of a thousand misspelt objects still says so in a line of readable length.
    constexpr size_t SHOWN = 12;
    std::string list;
    for (size_t i = 0; i < unknown.size() && i < SHOWN; ++i) list += (i ? ", " : "") + unknown[i];
    if (unknown.size() > SHOWN) list += " and " + std::to_string(unknown.size() - SHOWN) + " more";
    logWarning("map", "%s: %zu object(s) of a name the game does not know, left out: %s",
               mapFile.c_str(), unknown.size(), list.c_str());
}
