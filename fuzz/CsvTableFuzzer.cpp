// Fuzzes the game's table reader: any bytes as a table file, then every read the
// level set-up makes of it, and more.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CsvUtil.h"
#include "FuzzAssets.h"
#include "StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& assets = fuzz::FuzzAssets::instance();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    assets.write("table.csv", bytes);
    CsvUtil* csv = CsvUtil::getInstance("table.csv");
    csv->loadFile("table.csv");
    const auto [rows, cols] = csv->getFileRowColNum("table.csv");
    // The level rows and their first cells, and one past the header's width.
    for (int row = 0; row <= int(rows) && row <= 25; ++row)
        for (int col = 0; col <= int(cols) && col < 12; ++col) {
            if (col == 1)
                csv->getFloat(row, col, "table.csv");
            else
                csv->getInt(row, col, "table.csv");
        }
    csv->releaseFile("table.csv");
    // The splitter on its own, with the input's first byte as the separator.
    if (size > 1) {
        const std::string text(bytes.substr(1));
        const char sep[2] = {char(data[0]), '\0'};
        StringUtil::sharedStrUtil()->split(text.c_str(), sep);
    }
    return 0;
}
