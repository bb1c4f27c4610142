// leveltool: the level designer's map tool. The map is the source of truth: "paint"
// repaints the generated tile layers from the bodies and leaves the objects as saved,
// "check" reports without writing, "new" starts a level. Problems go to stderr, each
// naming the map file and the object, at its place in Tiled (y down); the verdict on
// each map goes to stdout.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "LevelTool.h"
#include "MapText.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: leveltool paint MAP...      repaint the Sky and Scenery layers from the "
                 "bodies\n"
                 "       leveltool check MAP...      report what is wrong; write nothing\n"
                 "       leveltool new N [RES_DIR]   start res/Game/GameScene/Level_N.tmx (N: any "
                 "free number)\n");
    return 2;
}

void print(const levels::MapExamination& e) {
    for (const auto& w : e.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    for (const auto& x : e.errors) std::fprintf(stderr, "error: %s\n", x.c_str());
    std::fflush(stderr);
}

// Paints (or only checks) each map; 1 when any has an error or, checking, is stale.
int run(const levels::LevelTool& tool, bool write, int argc, char** argv) {
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        const levels::MapExamination e = tool.examine(path);
        print(e);
        if (!e.errors.empty()) {
            std::printf("%s: not %s\n", path.c_str(), write ? "painted" : "fit to play");
            status = 1;
            continue;
        }
        if (e.upToDate()) {
            std::printf("%s: up to date\n", path.c_str());
        } else if (!write) {
            std::printf(
                "%s: out of date (its scenery or its objects' types): run leveltool "
                "paint\n",
                path.c_str());
            status = 1;
        } else if (!levels::MapText(e.painted).write(path)) {
            std::fprintf(stderr, "error: %s: cannot write the map\n", path.c_str());
            status = 1;
        } else {
            std::printf("%s: painted\n", path.c_str());
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // verdicts in order with the problems
    if (argc < 3) return usage();
    const levels::LevelTool tool(LEVELS_OBJECT_TYPES);
    if (!std::strcmp(argv[1], "paint")) return run(tool, true, argc, argv);
    if (!std::strcmp(argv[1], "check")) return run(tool, false, argc, argv);
    if (!std::strcmp(argv[1], "new") && argc <= 4) {
        char* end = nullptr;
        const long level = std::strtol(argv[2], &end, 10);
        if (*argv[2] == 0 || *end != 0 || level < 1 || level > 9999) return usage();
        const std::string res = argc == 4 ? argv[3] : CITRUS_ASSET_DIR;
        const std::string path = res + "/Game/GameScene/Level_" + std::to_string(level) + ".tmx";
        if (std::filesystem::exists(path)) {
            std::fprintf(stderr, "error: %s exists; edit it in Tiled, or pick a free number\n",
                         path.c_str());
            return 1;
        }
        if (!levels::MapText(levels::LevelTool::blankMap()).write(path)) {
            std::fprintf(stderr, "error: %s: cannot write the map\n", path.c_str());
            return 1;
        }
        std::string copy = path;
        std::array<char*, 3> args{argv[0], argv[1], copy.data()};
        return run(tool, true, 3, args.data());
    }
    return usage();
}
