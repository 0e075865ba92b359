#pragma once
#include <string>
#include <string_view>

#include "shared/CaseFormat.h"

namespace MultiLanguage {

// Unicode letter case for the scripts the game ships: Latin (Vietnamese included),
// Greek, Cyrillic and full-width Latin. Full mappings, so "ß" upper-cases to "SS" and
// "İ" lower-cases to "i" + combining dot. The mapping is the same in every language
// (no Turkish dotless-i rules: the game has no Turkish). Characters outside those blocks,
// CJK included, are left as they are; bytes that are not UTF-8 are copied unchanged.
class CaseMapping {
public:
    CaseMapping() = delete;

    static std::string ToUpper(std::string_view utf8);
    static std::string ToLower(std::string_view utf8);

    // The case format of a caption, applied outside markup: tags ("<color=#FFD627>",
    // "<a href=privacy>"), placeholders ("${place}", "{0}") and icon names ("[coin]") stay
    // exactly as written, so the code that later fills or parses them still finds them.
    static std::string Apply(std::string_view utf8, CaseFormat format);

    // The mapping of one code point: one or more code points (itself when it has none).
    static std::u32string UpperOf(char32_t codepoint);
    static std::u32string LowerOf(char32_t codepoint);
};

}  // namespace MultiLanguage
