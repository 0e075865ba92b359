#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/ContentPaths.h"
#include "content/LanguageFile.h"

namespace content {

// English is the reference every other file is compared with; read once per program.
inline const LanguageFile& EnglishFile() {
    static const LanguageFile file = LanguageFile::Read(LanguageFilePath("en"));
    return file;
}

inline std::string LanguageTestName(const testing::TestParamInfo<std::string_view>& info) {
    std::string name(info.param);
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

}  // namespace content
