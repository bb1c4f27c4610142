// AssetWriter: the order of generation and the output paths.
#include "AssetWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CardArt.h"
#include "ContactSheet.h"
#include "HazardArt.h"
#include "OrangeArt.h"
#include "PropArt.h"
#include "SceneryArt.h"
#include "SheetPacker.h"
#include "SoundBank.h"
#include "UiArt.h"
#include "UiFileWriter.h"
#include "UiScreens.h"

namespace assetgen {
namespace fs = std::filesystem;

namespace {

// Builds the frame sheets, pictures, interface files, font copy and sounds under a resource
// directory, and, in a second entry point, PNG previews of much of the same material. Both entry
// points load the game font first, because text on every canvas uses that one shared font, and
// both rebuild their frames through levelSheets. The frames come before the pictures, since
// CardArt draws its cards from them. After the font has loaded, a failed step only clears a flag
// and the later steps still run, so one run can report several failures.
const char* const kFontSource = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const char* const kFontLicence = "/usr/share/doc/fonts-comfortaa/copyright";

// Both ends of the range are included, and `from` above `to` gives an empty list. The pattern must
// hold exactly one %d, and a name longer than 63 characters would be cut by snprintf. As an
// example, "orange%d.png" with 1 and 9 gives nine names, orange1.png to orange9.png.
std::vector<std::string> numbered(const char* pattern, int from, int to) {
    std::vector<std::string> out;
    char buf[64];
    for (int i = from; i <= to; ++i) {
        std::snprintf(buf, sizeof buf, pattern, i);
        out.push_back(buf);
    }
    return out;
}

// The level scene's three sheets: the orange, the hazards, the props.
std::vector<FrameSet> levelSheets() {
    // The index is part of the output: writeAll names sheet i GameImage_(i+1), so the orange is
    // GameImage_1, the hazards GameImage_2 and the props GameImage_3. writeContactSheets also
    // takes sets[0] to be the orange, so reordering the groups breaks both.
    std::vector<FrameSet> sets(3);
    OrangeArt::addFrames(sets[0]);
    HazardArt::addCloudAndRain(sets[1]);
    HazardArt::addLasers(sets[1]);
    HazardArt::addExplosives(sets[1]);
    PropArt::addObjects(sets[2]);
    PropArt::addMechanisms(sets[2]);
    PropArt::addGlass(sets[2]);
    return sets;
}

bool loadGameFont() {
    if (Canvas::loadFont(kFontSource)) return true;
    std::fprintf(stderr, "assetgen: cannot load %s (install fonts-comfortaa)\n", kFontSource);
    return false;
}

bool writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps the line ends as they are in `text` on every platform. A failed open
    // leaves the stream in a failed state, so the test after the write catches that case too.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return bool(out);
}

bool copyFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    std::error_code ec;
    // Overwriting lets a second run go over an existing tree. With the error_code overload a
    // missing source, such as a font package that is not installed, comes back as a value to
    // report instead of an exception.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

bool AssetWriter::writeAll(const std::string& resDir) {
    // Returning here, before any directory is made, means a missing font leaves the tree
    // untouched.
    if (!loadGameFont()) return false;
    // Results are joined with &=, which always evaluates its right side; && would skip the
    // remaining outputs after the first failure.
    bool ok = true;

    const std::string scene = resDir + "/Game/GameScene";
    fs::create_directories(scene);
    // Kept in a variable because the frames are used twice: packed into sheets here and drawn onto
    // the cards by CardArt::addAll below.
    auto sets = levelSheets();
    for (std::size_t i = 0; i < sets.size(); ++i)
        ok &= SheetPacker::write(sets[i], scene, "GameImage_" + std::to_string(i + 1));
    ok &= SceneryArt::write(scene);

    PictureMap pictures;
    UiArt::addAll(pictures);
    CardArt::addAll(pictures, sets);
    // The keys are paths relative to `resDir`, such as Game/GameScene/Cards/Card.png, so each
    // picture's folder is made just before it is saved.
    for (const auto& [path, canvas] : pictures) {
        fs::create_directories(fs::path(resDir + "/" + path).parent_path());
        if (!canvas.savePng(resDir + "/" + path)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    // The paths end in .csb, but what is written to them is the XML text from toXml.
    for (const auto& [path, file] : UiScreens::all())
        ok &= writeText(resDir + "/" + path, UiFileWriter::toXml(file));

    ok &= copyFile(kFontSource, resDir + "/Game/Fornt/NUM.ttf");
    ok &= copyFile(kFontLicence, resDir + "/Game/Fornt/NUM.ttf.LICENSE");
    ok &= SoundBank::writeAll(resDir + "/Game/Sounds");
    return ok;
}

bool AssetWriter::writeContactSheets(const std::string& dir) {
    if (!loadGameFont()) return false;
    fs::create_directories(dir);
    auto sets = levelSheets();
    // A reference into `sets`, so the vector must not grow or be reassigned while `one` is in use.
    const FrameSet& one = sets[0];
    bool ok = true;
    for (std::size_t i = 0; i < sets.size(); ++i)
        ok &= ContactSheet::writeGrid(sets[i],
                                      dir + "/sheet" + std::to_string(i + 1) + "_frames.png");
    struct Strip {
        const char* name;
        int from, to;
    };
    // Ranges are orange frame numbers with both ends included. Frames 30 and 59 belong to no
    // strip.
    const Strip strips[] = {{"idle_a", 1, 9},      {"idle_b", 10, 18},    {"fear_start", 19, 23},
                            {"fear_loop", 24, 29}, {"win_start", 31, 35}, {"dying", 36, 48},
                            {"falling", 49, 58},   {"flight", 60, 69},    {"win_middle", 70, 85},
                            {"win_loop", 86, 96},  {"hat_on", 97, 109},   {"pain", 110, 116}};
    for (const Strip& s : strips)
        ok &= ContactSheet::writeStrip(one, numbered("orange%d.png", s.from, s.to),
                                       dir + "/orange_" + s.name + ".png", 1.5);
    // The own hats where the game puts them, on the standing orange.
    FrameSet hatted;
    // The canvas is 10 taller than an orange frame and the orange sits at the bottom left, so the
    // extra room is above it for the hat.
    for (int n = 1; n <= 3; ++n) {
        Canvas c(OrangeArt::kWidth, OrangeArt::kHeight + 10);
        c.blit(*one.find("orange1.png"), 0, 0);
        Canvas h = OrangeArt::hat(n);
        Pt at = OrangeArt::hatCentre(n);
        // hatCentre gives a centre but blit wants the bottom-left corner, so half the hat's size
        // is taken off. A 40 by 20 hat centred on (50, 90) goes to (30, 80).
        c.blit(h, at.x - h.width() / 2.0, at.y - h.height() / 2.0);
        hatted.add("hate" + std::to_string(n) + " on orange", std::move(c));
    }
    ok &= ContactSheet::writeGrid(hatted, dir + "/hats_on_orange.png", 2.0);
    // Each own hat through the fear and the win, laid over the orange's frames as the
    // game lays its hat sprite over the orange.
    for (int n = 1; n <= 3; ++n) {
        FrameSet posed;
        std::vector<std::string> names;
        for (int frame = 1; frame <= 116; ++frame) {
            // For a frame that passes this test, both the orange frame and the hat frame must be
            // in the orange sheet, because the results of find are dereferenced at once. Hat 2 on
            // frame 20 needs orange20.png and hate2_20.png.
            if (!OrangeArt::hasHatPose(frame)) continue;
            const std::string o = "orange" + std::to_string(frame) + ".png";
            const std::string h = "hate" + std::to_string(n) + "_" + std::to_string(frame) + ".png";
            Canvas c(OrangeArt::kWidth, OrangeArt::kHeight);
            const Canvas& hat = *one.find(h);
            c.blit(*one.find(o), 0, 0);
            // Lines up the two centres: a hat picture 60 wide on a canvas 100 wide starts at x 20.
            // A larger hat picture gets a negative offset and overhangs equally on both sides.
            c.blit(hat, (c.width() - hat.width()) / 2.0, (c.height() - hat.height()) / 2.0);
            posed.add(h, std::move(c));
            names.push_back(h);
        }
        ok &= ContactSheet::writeGrid(posed, dir + "/hat" + std::to_string(n) + "_poses.png", 1.0);
    }
    // Here the strip's `name` is the printf pattern itself, not a label as in the table above.
    const Strip others[] = {{"cloud%d.png", 1, 8},     {"bullet%d.png", 1, 5},
                            {"spark%d.png", 1, 9},     {"laserMachine%d.png", 1, 10},
                            {"bomb%d.png", 1, 11},     {"fireCracker%d.png", 1, 11},
                            {"hairDryer%d.png", 1, 4}, {"bouncingBed%d.png", 1, 5},
                            {"glass%d.png", 1, 6},     {"glassTatter_%d.png", 1, 13}};
    for (const Strip& s : others) {
        std::string base = s.name;
        // Cuts the pattern at the % to name the output, so "cloud%d.png" gives strip_cloud.png and
        // "glassTatter_%d.png" gives strip_glassTatter_.png.
        base = base.substr(0, base.find('%'));
        double zoom = base == "bullet" || base == "spark" ? 4.0 : 1.5;
        // The first frame's name decides which sheet holds the strip. A strip whose first frame is
        // in no sheet writes nothing and leaves `ok` as it was.
        for (const FrameSet& set : sets)
            if (set.find(numbered(s.name, s.from, s.from).front()))
                ok &= ContactSheet::writeStrip(set, numbered(s.name, s.from, s.to),
                                               dir + "/strip_" + base + ".png", zoom);
    }

    // The screens as the game lays them out.
    PictureMap pictures;
    UiArt::addAll(pictures);
    auto files = UiScreens::all();
    ok &= UiFileWriter::preview(files["Game/HomeScene/HomeScene.csb"], pictures, false)
              .savePng(dir + "/screen_home.png");
    {
        Canvas c(1136, 640);
        // Later drawing covers earlier, so the background goes first, then the page of levels,
        // then the scene's own interface on top.
        c.blit(pictures.at("Game/SelectScene/BG.png"), 0, 0);
        UiFileWriter::drawInto(c, files["Game/SelectScene/FrontNode.csb"], pictures, false);
        UiFileWriter::drawInto(c, files["Game/SelectScene/SelectScene.csb"], pictures, false);
        ok &= c.savePng(dir + "/screen_select.png");
    }
    {
        // Levels 1 to 5 unlocked, with the number (centre + 10) and best score (centre - 25)
        // the game writes on them.
        // Levels 1 to 4 passed (level 4 with a best of 0), the locked ones numbered dimly.
        UiFileDef front = files["Game/SelectScene/FrontNode.csb"];
        for (UiNode& n : front.root.children) {
            // Each child is tried against all twelve level numbers, since the number is only found
            // in its name; a node that is neither a lock nor a level slot passes through
            // unchanged.
            for (int i = 1; i <= 12; ++i) {
                const bool open = i <= 5;
                if (n.name == "Lock_" + std::to_string(i) && open) n.visible = false;
                if (n.name != "LevelSptN_" + std::to_string(i)) continue;
                UiNode number = UiNode::label("", std::to_string(i), 0, 10, 50);
                number.outline[3] = 0;
                if (!open) {
                    number.color[0] = 210, number.color[1] = 205, number.color[2] = 225;
                    // Assigning the list drops the children the definition gave this slot. The
                    // `continue` then keeps a locked level from getting a best score or a passed
                    // mark.
                    n.children = {number};
                    continue;
                }
                // Sample scores that differ from level to level: levels 1, 2, 3 and 5 show 27, 34,
                // 41 and 55, and level 4 shows 0.
                UiNode best =
                    UiNode::label("", std::to_string(i == 4 ? 0 : i * 7 + 20), 0, -25, 25);
                best.outline[3] = 0;
                n.children = {number, best};  // the preview places children from the centre
                if (i <= 4)
                    n.children.push_back(UiNode::sprite("", "Game/SelectScene/Passed.png", 44, 44));
            }
        }
        Canvas c(1136, 640);
        c.blit(pictures.at("Game/SelectScene/BG.png"), 0, 0);
        UiFileWriter::drawInto(c, front, pictures, false);
        UiFileWriter::drawInto(c, files["Game/SelectScene/SelectScene.csb"], pictures, false);
        ok &= c.savePng(dir + "/screen_select_unlocked.png");
    }
    {
        Canvas c(1136, 640);
        c.blit(pictures.at("Game/SelectScene/BG.png"), 0, 0);
        UiFileWriter::drawInto(c, files["Game/SelectScene/BehindNode.csb"], pictures, false);
        UiFileWriter::drawInto(c, files["Game/SelectScene/SelectScene.csb"], pictures, false);
        ok &= c.savePng(dir + "/screen_select_page2.png");
    }
    {
        Canvas c(1136, 640);
        c.rect(0, 0, 1136, 640);
        // With y pointing up, (0, 640) is the top edge, so the sky runs from the deeper blue at
        // the top to the pale one at the bottom.
        c.fillLinear({0, 640}, {0, 0}, {{0, Color::hex(0x4fb0ee)}, {1, Color::hex(0xdaf3ff)}});
        const char* row[] = {"object_1_1.png", "object_2_1.png", "object_3_1.png",
                             "object_4_1.png", "bomb.png",       "bigIronBall.png",
                             "orange1.png"};
        for (int i = 0; i < 7; ++i)
            for (const FrameSet& set : sets)
                if (const Canvas* f = set.find(row[i])) {
                    cairo_t* cr = c.cr();
                    cairo_save(cr);
                    // Drops the canvas's y-up transform, so from here to the restore y is counted
                    // from the top edge, as in the frame's own surface.
                    cairo_identity_matrix(cr);
                    // Seven boxes of 50 by 50 centred on x 60, 130 and so on to 480, at height 550
                    // from the bottom: their top edge is 640 - 550 - 25 = 65 from the top. The
                    // move comes before the scaling so that it is not scaled itself.
                    cairo_translate(cr, 60 + 70 * i - 25, 640 - 550 - 25);
                    // Each axis is scaled on its own to fill the box, so a frame that is not
                    // square is stretched: 100 by 40 is scaled by 0.5 and 1.25.
                    cairo_scale(cr, 50.0 / f->width(), 50.0 / f->height());
                    cairo_set_source_surface(cr, f->surface(), 0, 0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
        UiFileWriter::drawInto(c, files["Game/GameScene/GameSceneUI/GameSceneUI.csb"], pictures,
                               false);
        ok &= c.savePng(dir + "/screen_hud.png");
    }
    {
        // The storm bar with the pass banner (and its "NEW BEST"), then the restart banner.
        for (const char* shown : {"PassBanner", "RestartBanner", "RefusedBanner"}) {
            UiFileDef banners = files["Game/GameScene/GameSceneUI/Banners.csb"];
            for (UiNode& n : banners.root.children) {
                // Set on every direct child, so it hides the other banners as well as showing the
                // wanted one. The edits go to a copy made for each pass, so the definition in
                // `files` stays as built.
                n.visible = n.name == shown || n.name == "StormBar";
                for (UiNode& c : n.children)
                    if (c.name == "NewBest") c.visible = true;
            }
            Canvas c(1136, 640);
            c.rect(0, 0, 1136, 640);
            c.fillLinear({0, 640}, {0, 0}, {{0, Color::hex(0x4fb0ee)}, {1, Color::hex(0xdaf3ff)}});
            UiFileWriter::drawInto(c, files["Game/GameScene/GameSceneUI/GameSceneUI.csb"], pictures,
                                   false);
            UiFileWriter::drawInto(c, banners, pictures, false);
            ok &= c.savePng(dir + "/screen_" + std::string(shown) + ".png");
        }
    }
    const UiFileDef& tips = files["Game/GameScene/GameTipsLayer.csb"];
    // Both tips pictures come from the same definition and differ only in the last argument.
    ok &= UiFileWriter::preview(tips, pictures, false).savePng(dir + "/screen_tips1.png");
    ok &= UiFileWriter::preview(tips, pictures, true).savePng(dir + "/screen_tips2.png");
    // The scenery tiles, numbered.
    ok &= SceneryArt::write(dir);
    return ok;
}

}  // namespace assetgen
