// Reading a level's setup; see LevelSetup.h.
#include "LevelSetup.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "CsvUtil.h"
#include "Game/GameScene/GameLoadingBase.h"
#include "Game/GameScene/GameTouchBase.h"
#include "LevelMap.h"
#include "engine/files/FileUtils.h"
#include "engine/formats/plist/PlistSheet.h"

namespace levels {

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kOrangeRadius = 38;
// The laser machine's picture and anchor, and the glass pane's picture: what the game
// measures a drop against.
constexpr float kMachineWidth = 96, kMachineHeight = 64, kMachineAnchorY = 0.65f;
// Half sizes, because the drop test measures from the pane's centre. An object 60 wide must keep
// its centre more than 64 + 12 + 30 = 106 px away from it.
constexpr float kPaneHalfLength = 64, kPaneHalfWidth = 12;

// Distance from `p` to the nearest point of `r` (0 inside).
float distanceTo(const Rect& r, Vec2 p) {
    // On each axis at most one of the two differences is positive, and the zero covers a point
    // between the sides. For a rectangle from x 100 to 150 and a point at x 170, the values are
    // -70, 0 and 20, so dx is 20.
    const float dx = std::max({r.origin.x - p.x, 0.0f, p.x - r.origin.x - r.size.width});
    const float dy = std::max({r.origin.y - p.y, 0.0f, p.y - r.origin.y - r.size.height});
    return std::hypot(dx, dy);
}

}  // namespace

// The rectangle holds centres, not the object's outline, so half the object is taken off at each
// side. With minHeight 100, maxHeight 575 and an object 60 high, y starts at 130 and the height is
// 415, which ends at 545 = 575 - 30. An object taller than the room between the limits gives a
// negative height.
Rect LevelSetup::band(const DropObject& o) const {
    const float w = o.size.width, h = o.size.height;
    return Rect(w / 2, minHeight + h / 2, kScreenWidth - w, maxHeight - h - minHeight);
}

// The three obstacles are measured differently: an orange against the object's upright box, a
// machine and a pane against the object's centre. Exact contact is refused too, as each comparison
// includes equality.
bool LevelSetup::allowed(const DropObject& o, Vec2 p) const {
    const float w = o.size.width, h = o.size.height;
    const Rect box(p.x - w / 2, p.y - h / 2, w, h);
    for (Vec2 c : oranges)
        if (distanceTo(box, c) <= kOrangeRadius) return false;
    // The clearance from a machine is the object's full width, not half of it, and its height
    // plays no part.
    for (const Rect& m : machines)
        if (distanceTo(m, p) <= w) return false;
    // A pane, whatever its tilt, lies within its half length of its centre.
    for (Vec2 c : panes)
        if (std::hypot(p.x - c.x, p.y - c.y) <= kPaneHalfLength + kPaneHalfWidth + w / 2)
            return false;
    return true;
}

engine::Result<LevelSetup> readLevelSetup(const std::string& resDir, int level) {
    using R = engine::Result<LevelSetup>;
    namespace fs = std::filesystem;
    const fs::path map =
        fs::path(resDir) / "Game/GameScene" / ("Level_" + std::to_string(level) + ".tmx");
    auto m = readLevelMap(map.string());
    if (!m) return R::failure(m.error());

    auto& files = engine::FileUtils::instance();
    // The table and the sheets below are found through this root. Unlike the map read above, this
    // setting is not undone, so the engine keeps resDir as its root after the call.
    files.setAssetRoot(fs::absolute(resDir).lexically_normal().string());
    files.setSearchPaths({});
    LevelSetup s;
    s.level = level;
    s.tips = level == 1;
    s.hazardDelay = GameTouchBase::hazardDelayForLevel(level);
    const char* config = GameLoadingBase::CONFIG_FILE;
    CsvUtil* csv = CsvUtil::getInstance(config);
    // The level's number is the row key. Column 1 holds the lowest height, column 2 the number of
    // objects, and their codes follow from column 3 on.
    s.minHeight = csv->getFloat(level, 1, config);
    std::vector<engine::formats::Sheet> sheets;
    for (int i = 1; i <= 3; ++i) {
        auto sheet = engine::formats::readPlistSheet("Game/GameScene/GameImage_" +
                                                     std::to_string(i) + ".plist");
        if (!sheet) return R::failure(sheet.error());
        sheets.push_back(std::move(sheet).value());
    }
    const int n = csv->getInt(level, 2, config);
    for (int i = 0; i < n; ++i) {
        const int code = csv->getInt(level, 3 + i, config);
        const char* frame = GameLoadingBase::objectKindFrame(code);
        // A code without a picture is passed over, so the list can be shorter than the count in
        // the table.
        if (!frame) continue;
        DropObject o{GameLoadingBase::objectKindName(code), {}};
        for (const auto& sheet : sheets)
            for (const auto& f : sheet.frames)
                if (f.name == frame) o.size = f.sourceSize;
        // The size starts at zero and is set only by a matching frame, so a width still at zero
        // means the picture is in none of the three sheets.
        if (o.size.width <= 0) return R::failure(std::string(frame) + ": in no sheet");
        s.objects.push_back(o);
    }
    for (const Thing& t : m.value().things) {
        const Vec2 centre(t.rect.origin.x + t.rect.size.width / 2,
                          t.rect.origin.y + t.rect.size.height / 2);
        // The prefix also takes in numbered names such as orange_1. The underscore in "glass_"
        // matters, as it keeps the glassTatter_ shards from being taken for panes.
        if (t.name.rfind("orange", 0) == 0) s.oranges.push_back(centre);
        if (t.name.rfind("glass_", 0) == 0) s.panes.push_back(centre);
        if (t.name.rfind("laserMachine_", 0) == 0) {
            const Vec2 at = t.rect.origin;
            // The box reaches a full machine width to both sides of the object's origin, which
            // covers either facing. For an origin at x 300, y 200 it spans x 204 to 396 and y
            // 158.4 to 222.4, since 0.65 of the 64 px height lies below the anchor.
            s.machines.push_back(Rect(at.x - kMachineWidth, at.y - kMachineAnchorY * kMachineHeight,
                                      2 * kMachineWidth, kMachineHeight));
        }
    }
    return R::success(std::move(s));
}

}  // namespace levels
