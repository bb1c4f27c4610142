// Lines of an asset file, read through the engine's file utilities.
#include "FileLoadUtil.h"

#include "engine/files/FileUtils.h"

FileLoadUtil* FileLoadUtil::mFileLoadUtil = nullptr;

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil() {
    if (!mFileLoadUtil) mFileLoadUtil = new FileLoadUtil();
    return mFileLoadUtil;
}

std::vector<std::string> FileLoadUtil::getDataLines(const char* file) {
    auto content = engine::FileUtils::instance().getStringFromFile(file ? file : "");
    if (!content) return {};
    // Carriage returns stay: the number conversions skip them anyway. NOTE: a blank line
    // only separates rows (it once joined every later line into one row, and the level
    // table lost every later level's row).
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content->size()) {
        size_t end = content->find('\n', start);
        if (end == std::string::npos) end = content->size();
        std::string line = content->substr(start, end - start);
        if (line.find_first_not_of("\r") != std::string::npos) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
