// Lines of an asset file, read through the engine's file utilities.
#include "FileLoadUtil.h"

#include "StringUtil.h"
#include "engine/files/FileUtils.h"

FileLoadUtil* FileLoadUtil::mFileLoadUtil = nullptr;

FileLoadUtil* FileLoadUtil::sharedFileLoadUtil() {
    if (!mFileLoadUtil) mFileLoadUtil = new FileLoadUtil();
    return mFileLoadUtil;
}

std::vector<std::string> FileLoadUtil::getDataLines(const char* file) {
    auto content = engine::FileUtils::instance().getStringFromFile(file ? file : "");
    if (!content) return {};
    // Carriage returns stay: the number conversions skip them anyway.
    return StringUtil::sharedStrUtil()->split(content->c_str(), "\n");
}
