// The level scene's first layer of concerns: the level's content. Builds the
// physics world, the map, the waiting row from the configuration table, the
// cloud, the laser and spark pools, the height limits and the first held object.
#include "Game/GameScene/GameLoadingBase.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "CsvUtil.h"
#include "Game/GameScene/LoadingPhysicalMap/LoadingPhysicalMap.h"
#include "GameGlobals.h"
#include "engine/action/Animate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Units.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/physics/BodyNode.h"
#include "engine/physics/BroadPhaseReserve.h"
#include "engine/scene/SpriteFrameCache.h"

#if __has_include("Game/GameScene/TipsLayer.h")
#include "Game/GameScene/TipsLayer.h"
#define CITRUS_HAS_TIPS_LAYER 1
#endif

using namespace engine;

namespace {

/// Room in the world's broad phase: moved proxies and candidate pairs in one step.
constexpr int BROAD_PHASE_MOVES = 256, BROAD_PHASE_PAIRS = 512;

struct ObjectKind {
    const char* frame;
    const char* name;
};

// Kind codes of the configuration table, from 1.
constexpr ObjectKind OBJECT_KINDS[] = {
    {"object_1_1.png", "cube"},
    {"object_2_1.png", "cube"},
    {"orange1.png", "orange"},
    {"object_3_1.png", "triangle"},
    {"object_4_1.png", "roundSoil"},
    {"object_5_1.png", "squareSoil"},
    {"bomb.png", "bomb"},
    {"bigIronBall.png", "bigIronBall"},
};

// A table cell as a whole decimal integer; a trailing carriage return or blank is allowed.
bool wholeInteger(const char* cell, long& out) {
    char* end = nullptr;
    errno = 0;
    out = strtol(cell, &end, 10);
    if (end == cell || errno == ERANGE) return false;
    while (*end == '\r' || *end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

}  // namespace

const char* GameLoadingBase::objectKindFrame(int code) {
    return code >= 1 && code <= int(std::size(OBJECT_KINDS)) ? OBJECT_KINDS[code - 1].frame
                                                             : nullptr;
}

const char* GameLoadingBase::objectKindName(int code) {
    return code >= 1 && code <= int(std::size(OBJECT_KINDS)) ? OBJECT_KINDS[code - 1].name
                                                             : nullptr;
}

float GameLoadingBase::dropDensity(const std::string& name, int level) {
    if (name == "cube") return level == 15 ? 0.1f : 1.0f;
    if (name == "bigIronBall") return level == 13 ? 0.1f : 1.5f;
    if (name == "bomb") return 1.5f;
    return 1.0f;
}

const char* GameLoadingBase::lightFrame(const std::string& frame) {
    if (frame == "object_1_1.png") return "lightCrate.png";
    if (frame == "bigIronBall.png") return "lightIronBall.png";
    return nullptr;
}

bool GameLoadingBase::init() {
    if (!Layer::init()) return false;
    auto& frames = SpriteFrameCache::instance();
    frames.removeUnusedSpriteFrames();
    for (const auto& sheet : SHEETS) frames.addSpriteFramesWithFile(sheet[0], sheet[1]);
    AudioEngine::instance().stopAllEffects();
    loading();
    setMinHeightAndCordon();
    Vec2 start{Director::instance().getVisibleSize().width * 0.5f, 480};
    updateFallSpt(start);
    return true;
}

GameLoadingBase::~GameLoadingBase() {
    // The bodies' display nodes stay with the scene graph; the world takes the bodies.
    delete world;
    world = nullptr;
    NotificationCenter::instance().removeAllObservers(this);
    fallSptVector.clear();
    laserSptVector.clear();
    fallenSptVector.clear();
}

void GameLoadingBase::loading() {
    if (nowPlayLevelNum == 1) {
#ifdef CITRUS_HAS_TIPS_LAYER
        if (TipsLayer* tips = TipsLayer::create()) addChild(tips, 5);
#endif
    }
    world = new b2World(b2Vec2(0, -10));
    // NOTE: Box2D grows these inside a step when it first needs more; the most a level
    // has needed is 64 moved proxies and 54 pairs in a step. Room made now is room the
    // rain never allocates.
    reserveBroadPhase(*world, BROAD_PHASE_MOVES, BROAD_PHASE_PAIRS);
    physicalMap = LoadingPhysicalMap::create(world, this);
    if (physicalMap) addChild(physicalMap, 0);
    aiderLineNode = DrawNode::create();
    addChild(aiderLineNode, 0);
    loadingCsvFile(CONFIG_FILE);
    const bool rowDropsAnOrange =
        std::any_of(fallSptVector.begin(), fallSptVector.end(),
                    [](const Sprite* s) { return s->getName() == "orange"; });
    levelRefused = !rowDropsAnOrange && (!physicalMap || !physicalMap->makesAnOrange());
    if (levelRefused)
        logError("level", "level %d: %s makes no orange; the level cannot be played",
                 nowPlayLevelNum, physicalMap ? physicalMap->mapFile.c_str() : "its map");
    cloudSpt = Sprite::createWithSpriteFrameName("cloud1.png");
    cloudSpt->setAnchorPoint({0.5f, 1.0f});
    cloudSpt->setPosition(-150, 610);
    addChild(cloudSpt, 1);
    loadingLaserAndSpark();
    if (nowPlayLevelNum == 19 && physicalMap && physicalMap->pivotBoardBody) {
        // Nothing may be dropped onto this level's pivot board.
        if (auto* board = dynamic_cast<Sprite*>(getBodyNode(physicalMap->pivotBoardBody)))
            fallenSptVector.push_back(board);
    }
}

void GameLoadingBase::loadingCsvFile(const char* file) {
    // NOTE: a bad cell reads as the table always read it (0, or the object skipped),
    // and says so in one line: a level that quietly offers nothing looks like a bug.
    CsvUtil* csv = CsvUtil::getInstance(file);
    const int row = nowPlayLevelNum;
    const auto [rows, cols] = csv->getFileRowColNum(file);
    if (row < 1 || float(row) >= rows) {
        logWarning("table", "%s: no row for level %d", file, row);
        return;
    }
    // From here on the level's row is read: whatever it fails to offer, nothing waits.
    nothingToDrop = true;
    const char* countCell = csv->get(row, 2, file);
    long count = 0;
    if (!wholeInteger(countCell, count) || count < 0) {
        logWarning("table", "%s: level %d: object count \"%.20s\" is not a count; no objects", file,
                   row, countCell);
        return;
    }
    // Kinds live in the header's columns 3 on: a larger count would read empty cells.
    const int columns = std::max(0, int(cols) - 3);
    int n = int(std::min<long>(count, INT_MAX));
    if (n > columns) {
        logWarning("table", "%s: level %d: object count %d is more than the %d object columns",
                   file, row, n, columns);
        n = columns;
    }
    for (int i = 0; i < n; ++i) {
        const char* cell = csv->get(row, 3 + i, file);
        long kind = 0;
        // A code that names no object (a typo, an empty cell) is skipped; the level
        // still loads with the other objects.
        if (!wholeInteger(cell, kind) || kind < 1 || kind > long(std::size(OBJECT_KINDS))) {
            logWarning("table", "%s: level %d, column %d: \"%.20s\" names no object; skipped", file,
                       row, 3 + i, cell);
            continue;
        }
        // An object lighter than its kind's usual shows it (the same picture size).
        const char* frame = objectKindFrame(int(kind));
        const bool light = dropDensity(objectKindName(int(kind)), nowPlayLevelNum) < 1.0f;
        const char* lightLook = light ? lightFrame(frame) : nullptr;
        if (lightLook && SpriteFrameCache::instance().hasSpriteFrame(lightLook)) frame = lightLook;
        Sprite* s = Sprite::createWithSpriteFrameName(frame);
        s->setName(objectKindName(int(kind)));
        const Size& picture = s->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            s->setScale(50 / picture.width, 50 / picture.height);
        s->setPosition(WAITING_ROW_X, WAITING_ROW_Y);
        addChild(s, 1);
        fallSptVector.push_back(s);
    }
    nothingToDrop = fallSptVector.empty();
}

void GameLoadingBase::setMinHeightAndCordon() {
    minHeight = CsvUtil::getInstance(CONFIG_FILE)->getFloat(nowPlayLevelNum, 1, CONFIG_FILE);
    if (!std::isfinite(minHeight) || std::fabs(minHeight) > LEVEL_EXTENT) {
        logWarning("table", "%s: level %d: minHeight %g lies outside the level; read as 0",
                   CONFIG_FILE, nowPlayLevelNum, double(minHeight));
        minHeight = 0;
    }
    maxHeight = 575;
    const float width = Director::instance().getVisibleSize().width;
    Sprite* cordon = Sprite::createWithSpriteFrameName("CordonSpt.png");
    cordon->setPosition(width * 0.5f, minHeight - 8);
    if (cordon->getContentSize().width > 0)
        cordon->setScale(width / cordon->getContentSize().width);
    addChild(cordon, 0);
}

void GameLoadingBase::loadingLaserAndSpark() {
    for (int i = 0; i < 7; ++i) {
        laserSpt[i] = Sprite::createWithSpriteFrameName("laser1.png");
        laserSpt[i]->setPosition(0, -500);
        addChild(laserSpt[i], 0);
        laserSptVector.push_back(laserSpt[i]);
    }
    Animation* beam = Animation::createWithFrameNames("laser%d.png", {1, 2}, 0.1f, UINT_MAX);
    for (Sprite* s : laserSpt) s->runAction(Animate::create(beam));
    for (int i = 0; i < 7; ++i) {
        sparkSpt[i] = Sprite::create();
        sparkSpt[i]->setPosition(0, -500);
        addChild(sparkSpt[i], 2);
    }
    Animation* spark =
        Animation::createWithFrameNames("spark%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.1f, UINT_MAX);
    for (Sprite* s : sparkSpt) s->runAction(Animate::create(spark));
}

void GameLoadingBase::updateFallSpt(Vec2& p) {
    if (fallSptVector.empty()) return;
    fallSpt = fallSptVector.front();
    fallSpt->setLocalZOrder(2);
    const Size& size = fallSpt->getContentSize();
    const float w = size.width, h = size.height;
    const float visibleWidth = Director::instance().getVisibleSize().width;
    Vec2 q = p;
    if (w / 2 > p.x) q.x = w / 2;
    if (visibleWidth - w / 2 < p.x) q.x = visibleWidth - w / 2;
    if (minHeight > h / 2 + p.y) q.y = minHeight + h / 2;
    if (maxHeight < h / 2 + p.y) q.y = maxHeight - h / 2;
    fallSpt->setPosition(q);
    fallSpt->setScale(1);
    fallSptVector.erase(fallSptVector.begin());
    for (size_t i = 0; i < fallSptVector.size(); ++i)
        fallSptVector[i]->setPosition(WAITING_ROW_X + WAITING_ROW_STEP * float(i), WAITING_ROW_Y);
}
