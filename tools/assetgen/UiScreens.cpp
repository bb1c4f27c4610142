// UiScreens: positions in the 1136 x 640 design space. The HUD stays in the strip
// above y 575 and right of the waiting row (x 60..600 at y 550).
#include "UiScreens.h"

#include <string>

namespace assetgen {
namespace {

// The tracks find their nodes by name and repeat the resting values from above, so moving the
// title means changing its sprite and its keys together.
UiFileDef home() {
    UiFileDef f;
    f.root = UiNode::group("Root");
    // k refers into f.root, so the root has to be set first; assigning it later would replace the
    // children added through k.
    auto& k = f.root.children;
    k.push_back(UiNode::sprite("Background", "Game/HomeScene/HomeBG.png", 568, 320));
    k.push_back(UiNode::sprite("Title", "Game/HomeScene/Title.png", 568, 462));
    k.push_back(UiNode::button("btnPlay", 1, "Game/HomeScene/Play", 568, 250));
    k.push_back(UiNode::button("btnFeedback", 2, "Game/HomeScene/Feedback", 1072, 566));
    k.push_back(UiNode::button("btnRating", 3, "Game/HomeScene/Rate", 968, 566));
    k.push_back(UiNode::button("btnSound", 4, "Game/HomeScene/SoundOn", 864, 566));
    // The title bobs gently.
    f.duration = 120;
    // The first and last keys are equal, so playing the timeline again shows no jump. 120 frames
    // at the default 60 fps last two seconds.
    f.tracks.push_back({"Title", "position", {{0, 568, 462}, {60, 568, 472}, {120, 568, 462}}});
    f.tracks.push_back({"btnPlay", "scale", {{0, 1, 1}, {60, 1.05, 1.05}, {120, 1, 1}}});
    return f;
}

UiFileDef select() {
    UiFileDef f;
    f.root = UiNode::group("Root");
    auto& k = f.root.children;
    UiNode score = UiNode::label("scoreText", "TOTAL SCORE : 0", 568, 560, 30);
    k.push_back(score);
    // The stars of every level, beside the score on the ribbon.
    UiNode stars = UiNode::label("starsText", "STARS 0 / 72", 568, 522, 24);
    stars.color[0] = 255, stars.color[1] = 224, stars.color[2] = 102;
    k.push_back(stars);
    k.push_back(UiNode::button("btnHome", 3, "Game/SelectScene/Home", 70, 566));
    return f;
}

// Page of twelve level icons (6 x 2), their locks, and the page button.
UiFileDef page(int first, bool front) {
    UiFileDef f;
    f.root = UiNode::group("Root");
    auto& k = f.root.children;
    const std::string icon =
        front ? "Game/SelectScene/LevelIcon1.png" : "Game/SelectScene/LevelIcon2.png";
    for (int i = 0; i < 12; ++i) {
        // Column i % 6 runs from x 168 to 968, and the first six go in the upper row, since y
        // grows upwards. For example, i = 7 is column 1 of the lower row: (328, 212).
        double x = 168 + (i % 6) * 160, y = i < 6 ? 388 : 212;
        k.push_back(UiNode::sprite("LevelSptN_" + std::to_string(first + i), icon, x, y));
    }
    // The locks get a loop of their own so that they all come after the icons: the preview paints
    // in list order and ignores z. The position formula must stay the same as above for each lock
    // to sit on its icon.
    for (int i = 0; i < 12; ++i) {
        double x = 168 + (i % 6) * 160, y = i < 6 ? 388 : 212;
        UiNode lock =
            UiNode::sprite("Lock_" + std::to_string(first + i), "Game/SelectScene/Lock.png", x, y);
        lock.z = 1;
        k.push_back(lock);
    }
    // Tags 1 and 2 here and 3 on the home button in select() keep the buttons of the three
    // SelectScene files apart.
    if (front)
        k.push_back(UiNode::button("btnGo", 1, "Game/SelectScene/Next", 1070, 300));
    else
        k.push_back(UiNode::button("btnBack", 2, "Game/SelectScene/Previous", 66, 300));
    return f;
}

UiFileDef hud() {
    UiFileDef f;
    f.root = UiNode::group("Root");
    auto& k = f.root.children;
    k.push_back(UiNode::sprite("HudBar", "Game/GameScene/GameSceneUI/HudBar.png", 866, 608));
    const double labelY = 626, valueY = 596;
    k.push_back(UiNode::label("LabelLevel", "LEVEL", 642, labelY, 14));
    k.push_back(UiNode::label("TextLevelNum", "1", 642, valueY, 26));
    k.push_back(UiNode::label("LabelTime", "TIME", 713, labelY, 14));
    UiNode score = UiNode::label("TextScore", "60", 713, valueY, 28);
    score.color[0] = 255;
    score.color[1] = 224;
    score.color[2] = 102;
    k.push_back(score);
    k.push_back(UiNode::label("LabelBest", "BEST", 783, labelY, 14));
    k.push_back(UiNode::label("TextHeightScore", "0", 783, valueY, 26));
    k.push_back(UiNode::button("btnHate", 9, "Game/GameScene/GameSceneUI/Hat", 850, 608));
    // Left of the bar: "?" shows the level's cards again; the hint comes after two failed
    // tries (the game shows it).
    k.push_back(UiNode::button("btnHelp", 13, "Game/GameScene/GameSceneUI/Help", 566, 608));
    UiNode hint = UiNode::button("btnHint", 14, "Game/GameScene/GameSceneUI/Hint", 498, 608);
    hint.visible = false;
    k.push_back(hint);
    k.push_back(UiNode::label("LabelHats", "HATS", 902, labelY, 14));
    k.push_back(UiNode::label("TextHatNum", "3", 902, valueY, 26));
    k.push_back(UiNode::button("btnSound", 12, "Game/GameScene/GameSceneUI/SoundOn", 968, 608));
    k.push_back(UiNode::button("btnRate", 10, "Game/GameScene/GameSceneUI/Replay", 1034, 608));
    k.push_back(UiNode::button("btnHome", 11, "Game/GameScene/GameSceneUI/Home", 1100, 608));
    return f;
}

// Body text on the light tips panel: dark brown, no outline, for contrast.
UiNode panelText(const std::string& name, const char* text, double x, double y) {
    UiNode n = UiNode::label(name, text, x, y, 22);
    n.color[0] = 92, n.color[1] = 56, n.color[2] = 30;
    // Width 0 is enough to drop the outline; the colour that label() set is then not written.
    n.outline[3] = 0;
    return n;
}

// The level's outcome and the storm's progress, over the playing field; all hidden
// until the game shows them. The storm bar takes the waiting row's place (the row
// is empty by then); the banners pop up in the middle of the screen.
// A group at (x, y) that the game shows when its time comes.
UiNode hiddenGroup(const std::string& name, double x, double y) {
    // The children are placed relative to (x, y) and stay visible themselves, because the hidden
    // group already hides them; showing the group is a single change.
    UiNode g = UiNode::group(name);
    g.x = x, g.y = y;
    g.visible = false;
    return g;
}

UiFileDef banners() {
    UiFileDef f;
    f.root = UiNode::group("Root");
    auto& k = f.root.children;
    const std::string dir = "Game/GameScene/GameSceneUI/";

    UiNode storm = hiddenGroup("StormBar", 300, 604);
    storm.children.push_back(UiNode::sprite("StormBarFrame", dir + "StormBar.png", 0, 0));
    UiNode fill = UiNode::sprite("StormBarFill", dir + "StormBarFill.png", -156, 0);
    fill.anchorX = 0;  // drains towards its left end
    storm.children.push_back(fill);
    storm.children.push_back(UiNode::label("StormBarText", "HOLD ON!", 29, 0, 18));
    k.push_back(storm);

    UiNode pass = hiddenGroup("PassBanner", 568, 330);
    pass.children.push_back(UiNode::sprite("PassPanel", dir + "PassBanner.png", 0, 0));
    pass.children.push_back(UiNode::label("PassTitle", "LEVEL 1 PASSED", 0, 85, 40));
    UiNode score = UiNode::label("PassScore", "SCORE 0", 0, 12, 38);
    score.color[0] = 255, score.color[1] = 224, score.color[2] = 102;
    pass.children.push_back(score);
    pass.children.push_back(panelText("PassBest", "BEST 0", 0, -42));
    pass.children.back().size = 28;
    UiNode best = hiddenGroup("NewBest", 160, -100);
    best.children.push_back(UiNode::sprite("NewBestRibbon", dir + "NewBest.png", 0, 0));
    best.children.push_back(UiNode::label("NewBestText", "NEW BEST", 0, 4, 24));
    pass.children.push_back(best);
    // The stars of the pass: a slot each, its gold star shown when earned.
    for (int i = 0; i < 3; ++i) {
        UiNode star = UiNode::group("PassStar" + std::to_string(i + 1));
        star.x = -170 + i * 60, star.y = -98;
        star.children.push_back(UiNode::sprite("Slot", dir + "StarSlot.png", 0, 0));
        UiNode gold = UiNode::sprite("Gold", dir + "Star.png", 0, 0);
        gold.visible = false;
        star.children.push_back(gold);
        pass.children.push_back(star);
    }
    UiNode hinted = panelText("PassHinted", "after a hint", -110, -136);
    hinted.size = 18;
    hinted.visible = false;
    pass.children.push_back(hinted);
    k.push_back(pass);

    UiNode again = hiddenGroup("RestartBanner", 568, 330);
    again.children.push_back(UiNode::sprite("RestartPanel", dir + "RestartBanner.png", 0, 0));
    again.children.push_back(UiNode::label("RestartTitle", "OH NO!", 0, 50, 40));
    again.children.push_back(panelText("RestartText", "The level starts again...", 50, -40));
    again.children.back().size = 26;
    k.push_back(again);

    // A level whose map gives no orange: it stays on screen, home and replay still work.
    UiNode refused = hiddenGroup("RefusedBanner", 568, 330);
    refused.children.push_back(UiNode::sprite("RefusedPanel", dir + "RestartBanner.png", 0, 0));
    refused.children.push_back(UiNode::label("RefusedTitle", "SORRY!", 0, 50, 40));
    refused.children.push_back(panelText("RefusedText", "This level could not be loaded", 50, -40));
    refused.children.back().size = 24;
    k.push_back(refused);
    return f;
}

// Order matters here: veil, page one, page two, then the button. Page two's panel has the same
// picture and place as page one's, so it covers that panel when shown.
UiFileDef tips() {
    UiFileDef f;
    f.root = UiNode::group("Root");
    auto& k = f.root.children;
    UiNode veil = UiNode::sprite("Veil", "Game/GameScene/Tips/Veil.png", 568, 320);
    // Factors 71 and 40 stretch a 16 x 16 picture over the whole 1136 x 640 space.
    veil.scaleX = 1136 / 16.0;
    veil.scaleY = 640 / 16.0;
    k.push_back(veil);
    // Page one: the held object follows the finger anywhere; red and the guide lines.
    k.push_back(UiNode::sprite("Panel", "Game/GameScene/Tips/Panel.png", 568, 330));
    k.push_back(UiNode::label("TitleOne", "How to play", 568, 510, 38));
    k.push_back(UiNode::sprite("PictureOne", "Game/GameScene/Tips/DragAndDrop.png", 390, 320));
    const char* lines[] = {"Drag anywhere: the object",   "follows your finger.",
                           "Red: it may not drop there.", "Yellow lines: where it lands.",
                           "Lift your finger to drop it", "and shelter the oranges!"};
    for (int i = 0; i < 6; ++i) {
        // Lines are 34 apart, and the whole-number i / 2 adds 18 more after every second line, so
        // each sentence of two lines stands as a pair: y is 420, 386, then 334, 300, then 248,
        // 214.
        double y = 420 - i * 34 - (i / 2) * 18;
        k.push_back(panelText("LineOne" + std::to_string(i + 1), lines[i], 760, y));
    }
    UiNode guides = UiNode::sprite("Guides", "Game/GameScene/Tips/Guides.png", 340, 300.5);
    UiNode guidesShort =
        UiNode::sprite("GuidesShort", "Game/GameScene/Tips/GuidesShort.png", 340, 333.5);
    // Starts hidden because the long guides are shown first; the "visible" tracks below swap the
    // two at frame 60.
    guidesShort.visible = false;
    k.push_back(guides);
    k.push_back(guidesShort);
    k.push_back(UiNode::sprite("Crate", "Game/GameScene/Tips/Crate.png", 340, 392));
    k.push_back(UiNode::sprite("Hand", "Game/GameScene/Tips/Hand.png", 456, 262));
    // Page two, shown by the first press: the storm, the score, the hats.
    UiNode two = UiNode::group("tipTwo");
    // The group stays at (0, 0), so its children use screen positions just as page one does.
    two.visible = false;
    two.children.push_back(UiNode::sprite("PanelTwo", "Game/GameScene/Tips/Panel.png", 568, 330));
    two.children.push_back(UiNode::label("TitleTwo", "The storm", 568, 510, 38));
    two.children.push_back(UiNode::sprite("PictureTwo", "Game/GameScene/Tips/Storm.png", 390, 320));
    const char* linesTwo[] = {"After the last drop the storm", "comes: the oranges hold out.",
                              "The time left on the clock",    "is your score.",
                              "A hat makes every orange",      "immune. Three hats a game!"};
    for (int i = 0; i < 6; ++i) {
        double y = 420 - i * 34 - (i / 2) * 18;
        two.children.push_back(panelText("LineTwo" + std::to_string(i + 1), linesTwo[i], 760, y));
    }
    two.children.push_back(UiNode::sprite("Arrow", "Game/GameScene/Tips/Arrow.png", 476, 446));
    k.push_back(two);
    // Added to the root after page two rather than inside it, so the same button serves both pages
    // and is painted on top.
    k.push_back(UiNode::button("button", 0, "Game/GameScene/Tips/Go", 568, 150));

    // The finger moves well away from the crate, which follows its motion; the guide
    // lines go with it, ending on the posts once it is over them; the finger lifts and
    // the crate drops onto the posts, over the orange.
    f.duration = 180;
    // The hand and the crate both move 50 to the right between frames 15 and 65, so the distance
    // between them stays the same. Change both tracks together.
    f.tracks.push_back(
        {"Hand", "position", {{0, 456, 262}, {15, 456, 262}, {65, 506, 262}, {180, 506, 262}}});
    // The hand shrinks from frame 78 to 88 and fades only from 90, so the lift is seen before the
    // hand is gone.
    f.tracks.push_back({"Hand", "scale", {{0, 1, 1}, {78, 1, 1}, {88, 0.85, 0.85}}});
    f.tracks.push_back({"Hand", "opacity", {{0, 255, 0}, {90, 255, 0}, {108, 0, 0}}});
    // The crate falls 77, from 392 to 315, starting at frame 84, the frame at which the short
    // guides vanish.
    f.tracks.push_back(
        {"Crate",
         "position",
         {{0, 340, 392}, {15, 340, 392}, {65, 390, 392}, {84, 390, 392}, {100, 390, 315}}});
    // The crate has faded by frame 172, before the timeline ends at 180, so its return to the
    // start is not seen as a jump.
    f.tracks.push_back({"Crate", "opacity", {{0, 255, 0}, {150, 255, 0}, {172, 0, 0}}});
    // 45 units in 45 frames is the crate's own pace of 50 in 50, so the lines stay under it until
    // the swap at frame 60.
    f.tracks.push_back(
        {"Guides", "position", {{0, 340, 300.5}, {15, 340, 300.5}, {60, 385, 300.5}}});
    f.tracks.push_back({"Guides", "visible", {{0, 1, 0}, {60, 0, 0}}});
    // Waits at 385 while hidden, exactly where the long guides stop, so the swap shows no sideways
    // jump; then it goes the last 5 units with the crate.
    f.tracks.push_back(
        {"GuidesShort", "position", {{0, 385, 333.5}, {60, 385, 333.5}, {65, 390, 333.5}}});
    f.tracks.push_back({"GuidesShort", "visible", {{0, 0, 0}, {60, 1, 0}, {84, 0, 0}}});
    // The arrow lies inside tipTwo, yet the track gives only its name, so node names should be
    // unique within the whole file. It rises 12 and comes back twice in the 180 frames.
    f.tracks.push_back(
        {"Arrow",
         "position",
         {{0, 476, 446}, {45, 476, 458}, {90, 476, 446}, {135, 476, 458}, {180, 476, 446}}});
    f.tracks.push_back({"button", "scale", {{0, 1, 1}, {90, 1.06, 1.06}, {180, 1, 1}}});
    return f;
}

}  // namespace

// Builds every file afresh on each call, keyed by its asset-relative path.
std::map<std::string, UiFileDef> UiScreens::all() {
    std::map<std::string, UiFileDef> files;
    files["Game/HomeScene/HomeScene.csb"] = home();
    files["Game/SelectScene/SelectScene.csb"] = select();
    files["Game/SelectScene/FrontNode.csb"] = page(1, true);
    // A page holds twelve levels, so the second starts at 13 and ends at 24; a different number of
    // icons in page() would mean a different start here.
    files["Game/SelectScene/BehindNode.csb"] = page(13, false);
    files["Game/GameScene/GameSceneUI/GameSceneUI.csb"] = hud();
    files["Game/GameScene/GameSceneUI/Banners.csb"] = banners();
    files["Game/GameScene/GameTipsLayer.csb"] = tips();
    return files;
}

}  // namespace assetgen
