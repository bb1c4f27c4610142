// Tables by file name. The column bound of every read comes from row 0 alone.
#include "CsvUtil.h"

#include <cstdlib>

#include "FileLoadUtil.h"
#include "StringUtil.h"

CsvUtil* CsvUtil::mCsvUtil = nullptr;

CsvUtil* CsvUtil::getInstance(const char* file) {
    if (!mCsvUtil) {
        mCsvUtil = new CsvUtil();
        mCsvUtil->loadFile(file);
    }
    return mCsvUtil;
}

void CsvUtil::loadFile(const char* file) {
    std::string name = file ? file : "";
    Table table;
    // A missing or unreadable file yields no lines, so an empty table is still stored under its
    // name. Later reads then find the key and don't open the file again until loadFile or
    // releaseFile is called.
    for (const std::string& line : FileLoadUtil::sharedFileLoadUtil()->getDataLines(name.c_str()))
        table.push_back(StringUtil::sharedStrUtil()->split(line.c_str(), ","));
    mCsvMap[name] = std::move(table);
}

void CsvUtil::releaseFile(const char* file) {
    mCsvMap.erase(file ? file : "");
}

const char* CsvUtil::get(int row, int col, const char* file) {
    std::string name = file ? file : "";
    if (mCsvMap.find(name) == mCsvMap.end()) loadFile(name.c_str());
    auto [rows, cols] = getFileRowColNum(name.c_str());
    // An empty table gives 0 rows, so every read of it ends here. With 20 rows and 11 fields in
    // row 0, rows 0 to 19 and columns 0 to 10 pass.
    if (row < 0 || col < 0 || row >= rows || col >= cols) return "";
    const Table& table = mCsvMap[name];
    // Rows after the first may be shorter than row 0: a missing field reads as "".
    if (size_t(row) >= table.size() || size_t(col) >= table[row].size()) return "";
    return table[row][col].c_str();
}

int CsvUtil::getInt(int row, int col, const char* file) {
    // atoi stops at the first character that is not a digit, so a last field kept as "12\r" gives
    // 12.
    return atoi(get(row, col, file));
}

float CsvUtil::getFloat(int row, int col, const char* file) {
    return float(strtod(get(row, col, file), nullptr));
}

std::pair<float, float> CsvUtil::getFileRowColNum(const char* file) {
    std::string name = file ? file : "";
    auto it = mCsvMap.find(name);
    if (it == mCsvMap.end()) {
        loadFile(name.c_str());
        it = mCsvMap.find(name);
    }
    // The iterator is valid here even for a missing file, because loadFile stores a table in every
    // case.
    const Table& table = it->second;
    float rows = float(table.size());
    float cols = table.empty() ? 0.0f : float(table[0].size());
    return {rows, cols};
}
