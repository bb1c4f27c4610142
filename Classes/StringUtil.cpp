// The splitter of the game's tables.
#include "StringUtil.h"

StringUtil* StringUtil::mStringUtil = nullptr;

StringUtil* StringUtil::sharedStrUtil() {
    if (!mStringUtil) mStringUtil = new StringUtil();
    return mStringUtil;
}

std::vector<std::string> StringUtil::split(const char* text, const char* sep) {
    std::vector<std::string> pieces;
    std::string work = text ? text : "";
    std::string separator = sep ? sep : "";
    if (separator.empty()) {
        if (!work.empty()) pieces.push_back(work);
        return pieces;
    }
    // NOTE: p > 0 on purpose: the tables rely on an empty field ending the split.
    // The pieces are cut from where the last one ended, never by copying the rest,
    // so a long line splits in one pass.
    std::string::size_type start = 0;
    std::string::size_type p = work.find(separator);
    while (p != std::string::npos && p > start) {
        pieces.push_back(work.substr(start, p - start));
        start = p + 1;
        p = work.find(separator, start);
    }
    if (start < work.size()) pieces.push_back(work.substr(start));
    return pieces;
}
