// AssetNames: the names as the game's code spells them.
#include "AssetNames.h"

#include <cstdio>

namespace assets_test {
namespace {

// Appends one name for each number from `from` to `to`, both ends included, so 1 to 3 adds three
// names and a `from` above `to` adds none. The pattern goes straight to snprintf and must hold
// exactly one %d; a name over 63 characters would be cut short without an error.
void range(std::vector<std::string>& out, const char* pattern, int from, int to) {
    char buf[64];
    for (int i = from; i <= to; ++i) {
        std::snprintf(buf, sizeof buf, pattern, i);
        out.push_back(buf);
    }
}

}  // namespace

std::vector<std::string> requiredFrames() {
    std::vector<std::string> f;
    // Numbers between two ranges are not required: here 30 and 59 are left out, as are cloud6 and
    // fireCracker6 below.
    range(f, "orange%d.png", 1, 29);
    range(f, "orange%d.png", 31, 58);
    range(f, "orange%d.png", 60, 116);
    range(f, "hate%d.png", 1, 3);
    // Here the pattern's digit after "hate" is fixed and %d is the number after the underscore,
    // giving 11 + 5 + 27 = 43 names for each hat.
    for (const char* hat : {"hate1_%d.png", "hate2_%d.png", "hate3_%d.png"}) {
        range(f, hat, 19, 29);  // the own hat's pictures in the fear and win poses
        range(f, hat, 31, 35);
        range(f, hat, 70, 96);
    }
    range(f, "cloud%d.png", 1, 5);
    range(f, "cloud%d.png", 7, 8);
    range(f, "bullet%d.png", 1, 5);
    range(f, "laser%d.png", 1, 2);
    range(f, "spark%d.png", 1, 9);
    range(f, "laserMachine%d.png", 1, 10);
    range(f, "hairDryer%d.png", 1, 4);
    range(f, "bouncingBed%d.png", 1, 5);
    range(f, "glass%d.png", 1, 6);
    range(f, "glassTatter_%d.png", 1, 13);
    range(f, "bomb%d.png", 1, 11);
    range(f, "fireCracker%d.png", 1, 5);
    range(f, "fireCracker%d.png", 7, 11);
    for (const char* n :
         {"wind.png", "glass.png", "bomb.png", "fireCracker.png", "CordonSpt.png", "object_1_1.png",
          "object_2_1.png", "object_3_1.png", "object_4_1.png", "object_5_1.png", "object_6_1.png",
          "object_6_2.png", "object_9_1.png", "object_20_1.png", "object_20_2.png",
          "bigIronBall.png", "nail.png", "carBody.png", "wheel.png"})
        f.push_back(n);
    return f;
}

// SoundsTest picks out the music by its full path, Game/Sounds/BG.mp3, so a changed prefix or
// extension here would put it through the length limits meant for effects.
std::vector<std::string> soundFiles() {
    std::vector<std::string> s;
    for (const char* n : {"BG", "Orange1", "Cloud", "Bullet", "Bomb", "Glass", "OrangePass",
                          "OrangePain", "OrangeDie", "OrangeFastDie", "Qiuqian"})
        s.push_back(std::string("Game/Sounds/") + n + ".mp3");
    return s;
}

// The files named in these rules are also the ones whose pictures and fonts UiFilesTest walks, so
// a file without a rule is left out of that check.
std::vector<UiNodeRule> requiredUiNodes() {
    const std::string home = "Game/HomeScene/HomeScene.csb";
    const std::string select = "Game/SelectScene/SelectScene.csb";
    const std::string front = "Game/SelectScene/FrontNode.csb";
    const std::string behind = "Game/SelectScene/BehindNode.csb";
    const std::string hud = "Game/GameScene/GameSceneUI/GameSceneUI.csb";
    const std::string tips = "Game/GameScene/GameTipsLayer.csb";
    // Tags are matched per file: btnHome is 3 in one and 11 in another.
    std::vector<UiNodeRule> r = {
        {home, "btnPlay", "button", 1},    {select, "scoreText", "text", -1},
        {select, "starsText", "text", -1}, {select, "btnHome", "button", 3},
        {front, "btnGo", "button", 1},     {behind, "btnBack", "button", 2},
        {hud, "TextScore", "text", -1},    {hud, "TextLevelNum", "text", -1},
        {hud, "TextHatNum", "text", -1},   {hud, "TextHeightScore", "text", -1},
        {hud, "btnHelp", "button", 13},    {hud, "btnHint", "button", 14},
        {hud, "btnHome", "button", 11},    {hud, "btnRate", "button", 10},
        {hud, "btnHate", "button", 9},     {tips, "button", "button", -1},
        {tips, "tipTwo", "", -1},          {home, "btnSound", "button", 4},
        {hud, "btnSound", "button", 12},
    };
    // Icons 1 to 12 belong to the front page and 13 to 24 to the one behind, matching the twelve
    // distinct places UiFilesTest expects on each.
    for (int i = 1; i <= 24; ++i) {
        const std::string& page = i <= 12 ? front : behind;
        r.push_back({page, "LevelSptN_" + std::to_string(i), "sprite", -1});
        r.push_back({page, "Lock_" + std::to_string(i), "sprite", -1});
    }
    return r;
}

}  // namespace assets_test
