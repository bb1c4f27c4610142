// assetgen run into an empty folder writes exactly the committed assets, byte for
// byte: the committed files are the generator's output, not hand edits. The same
// holds for the desktop icons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file unchanged: binary mode prevents newline translation and the stream buffer
// iterators do not skip whitespace. A file that cannot be opened yields an empty string, so
// callers check that it exists first.
std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef ASSETGEN_EXE
// Runs assetgen with `options` into a fresh temporary folder; that folder, or "" on failure.
fs::path runAssetgen(const std::string& options, const std::string& name) {
    // mkdtemp overwrites the six X characters in place, so after the call this string holds the
    // real folder name.
    std::string folder = (fs::temp_directory_path() / (name + "_XXXXXX")).string();
    if (!mkdtemp(folder.data())) return {};
    // Options bring their own trailing space: "--icons " gives "exe" --icons "folder", while ""
    // leaves just the two quoted paths.
    const std::string cmd =
        std::string("\"") + ASSETGEN_EXE + "\" " + options + "\"" + folder + "\"";
    // The failure is recorded here, but ASSERT macros cannot be used in a function that returns a
    // value; the empty path makes the caller stop instead.
    if (std::system(cmd.c_str()) != 0) {
        ADD_FAILURE() << cmd << " failed";
        return {};
    }
    return folder;
}
#endif

TEST(GeneratorReproduces, EveryGeneratedFileMatchesTheCommittedOne) {
#ifndef ASSETGEN_EXE
    GTEST_SKIP() << "assetgen is not built (CITRUS_TOOLS is off)";
#else
    const fs::path out = runAssetgen("", "citrus_assetgen");
    ASSERT_FALSE(out.empty());

    const fs::path committed = CITRUS_ASSET_DIR;
    int files = 0, sounds = 0, sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out);
        ++files;
        if (rel.extension() == ".mp3") ++sounds;
        if (rel.filename().string().rfind("GameImage_", 0) == 0) ++sheets;
        // rfind with position 0 can only match at the start, so this is a "does not begin with"
        // test.
        EXPECT_NE(rel.filename().string().rfind("Level_", 0), 0u)
            << rel << ": the level maps are not the generator's";
        ASSERT_TRUE(fs::exists(committed / rel)) << rel << " is generated but not committed";
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not two binary
        // blobs.
        EXPECT_TRUE(bytes(entry.path()) == bytes(committed / rel))
            << rel << " differs from the committed file: regenerate with assetgen";
    }
    // The loop alone would pass on an empty folder; these totals prove that the generator wrote
    // its output. Eleven is also the number of names in soundFiles().
    EXPECT_EQ(sounds, 11);
    EXPECT_EQ(sheets, 6);
    EXPECT_GT(files, 60);
    fs::remove_all(out);
#endif
}

TEST(GeneratorReproduces, TheDesktopIconsMatchTheCommittedOnes) {
#ifndef ASSETGEN_EXE
    GTEST_SKIP() << "assetgen is not built (CITRUS_TOOLS is off)";
#else
    const fs::path out = runAssetgen("--icons ", "citrus_icons");
    ASSERT_FALSE(out.empty());
    const fs::path committed = CITRUS_ICON_DIR;
    int icons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out);
        ++icons;
        ASSERT_TRUE(fs::exists(committed / rel)) << rel << " is generated but not committed";
        EXPECT_TRUE(bytes(entry.path()) == bytes(committed / rel))
            << rel << " differs from the committed file: assetgen --icons platform/linux/icons";
    }
    // Nothing committed that the generator no longer writes.
    int committedIcons = 0;
    // Adds 1 for a regular file and 0 for a folder.
    for (const auto& entry : fs::recursive_directory_iterator(committed))
        committedIcons += entry.is_regular_file();
    EXPECT_EQ(icons, 4);
    // Each generated icon was found among the committed ones above, so equal counts mean that no
    // committed extra is left over.
    EXPECT_EQ(committedIcons, icons);
    fs::remove_all(out);
#endif
}

}  // namespace
