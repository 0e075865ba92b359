/*
 * Applies the engine's single code point routines to whole texts and to messages that name a
 * character.
 */
#include "content/Utf8.h"

#include <cstdio>

#include "engine/Utf8.h"

namespace content {

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        // DecodeOne advances i, so the loop has no step of its own; one bad sequence discards the
        // whole result.
        if (!engine::Utf8::DecodeOne(text, i, cp)) return std::nullopt;
        out.push_back(cp);
    }
    return out;
}

std::string DescribeCodePoint(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    std::string out = code;
    // Control characters would garble the message, so they appear by number only.
    if (cp < 0x20 || cp == 0x7F) return out;
    // Re-encode so that the message shows the character itself.
    std::string utf8;
    engine::Utf8::Append(cp, utf8);
    return out + " '" + utf8 + "'";
}

}  // namespace content
