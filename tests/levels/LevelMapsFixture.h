// Test fixture for the level tools: a scratch copy of the scenery tileset, into which
// shipped maps are copied (or small maps written) and edited as a designer would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace levels_test {

namespace fs = std::filesystem;

/// The shipped level maps, as paths under the repository's res/.
inline std::vector<fs::path> shippedMaps() {
    std::vector<fs::path> out;
    for (int level = 1; level <= 24; ++level) {
        fs::path p = fs::path(CITRUS_ASSET_DIR) / "Game/GameScene" /
                     ("Level_" + std::to_string(level) + ".tmx");
        if (fs::exists(p)) out.push_back(p);
    }
    return out;
}

inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// `text` with `from` (which must occur exactly once) replaced by `to`.
inline std::string edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "\"" << from << "\" not in the map";
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "\"" << from << "\" twice";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// The text of the <objectgroup> element: the designer's part of a map.
inline std::string objectLayer(const std::string& text) {
    const std::size_t a = text.find("<objectgroup"), b = text.find("</objectgroup>");
    return a == std::string::npos || b == std::string::npos ? "" : text.substr(a, b - a);
}

class LevelMapsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir());
        for (const char* f : {"Scenery.tsx", "Scenery.png"})
            fs::copy_file(fs::path(CITRUS_ASSET_DIR) / "Game/GameScene" / f, dir() / f);
    }
    /// The scratch Game/GameScene folder.
    fs::path dir() const { return fs::path(scratch.path("res")) / "Game/GameScene"; }
    /// Writes `text` as the map `name` in the scratch folder; returns its path.
    std::string writeMap(const std::string& name, const std::string& text) const {
        std::ofstream(dir() / name, std::ios::binary) << text;
        return (dir() / name).string();
    }
    /// Runs leveltool with `args`; returns its exit code, its output in `out`.
    int tool(const std::string& args, std::string& out) const {
        return testing_support::runCommand(std::string(LEVELTOOL_EXE) + " " + args, out);
    }

    testing_support::ScratchDir scratch{"citrus-levels"};
};

}  // namespace levels_test
