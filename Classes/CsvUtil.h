// The game's comma-separated tables: each file is read once, kept under its
// name and answered cell by cell as text, integer or float.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class CsvUtil {
public:
    virtual ~CsvUtil() = default;

    /// The one instance; the first call also loads `file`, later calls ignore it.
    static CsvUtil* getInstance(const char* file);

    /// Reads `file` into a table kept under that name, replacing an earlier one.
    void loadFile(const char* file);
    /// Forgets the table kept under `file`, if any.
    void releaseFile(const char* file);
    /// The field at (row, col), "" outside the table; loads the file if needed.
    /// The text stays valid until the file's table is released or loaded again.
    const char* get(int row, int col, const char* file);
    /// The field read as by atoi ("" gives 0).
    int getInt(int row, int col, const char* file);
    /// The field read as by strtod, narrowed to float ("" gives 0).
    float getFloat(int row, int col, const char* file);
    /// (number of rows, number of fields in row 0); loads the file if needed.
    std::pair<float, float> getFileRowColNum(const char* file);

    /// The instance; null until first use (public so tests can start from a fresh one).
    static CsvUtil* mCsvUtil;

private:
    using Table = std::vector<std::vector<std::string>>;
    CsvUtil() = default;

    std::map<std::string, Table> mCsvMap;
};
