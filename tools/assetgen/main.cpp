// assetgen command line: `assetgen RES_DIR` regenerates every asset under RES_DIR;
// `assetgen --contact-sheet DIR` writes review sheets of all frames into DIR;
// `assetgen --icons DIR` writes the desktop icons into DIR/hicolor.
#include <cstdio>
#include <cstring>
#include <string>

#include "AssetWriter.h"
#include "IconArt.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0)
        return assetgen::AssetWriter::writeContactSheets(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return assetgen::IconArt::writeAll(argv[2]) ? 0 : 1;
    if (argc == 2 && argv[1][0] != '-') return assetgen::AssetWriter::writeAll(argv[1]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: assetgen RES_DIR             regenerate every asset under RES_DIR\n"
                 "       assetgen --contact-sheet DIR  write review sheets of the art into DIR\n"
                 "       assetgen --icons DIR          write the desktop icons into DIR/hicolor\n");
    return 2;
}
