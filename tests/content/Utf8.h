#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace content {

// Code points of a UTF-8 text; nothing when the text is not well-formed UTF-8
// (overlong forms, surrogates and truncated sequences included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// "U+00E9 'é'" for messages that must name a character.
std::string DescribeCodePoint(char32_t cp);

}  // namespace content
