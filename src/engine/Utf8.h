#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Strict UTF-8: a sequence is well formed when it is the shortest form of a code point
// up to U+10FFFF and not a surrogate half.
class Utf8 {
public:
    Utf8() = delete;

    // Decodes the sequence at `i` into `codepoint` and moves `i` past it; false (and `i`
    // left alone) when no well-formed sequence starts there. `i` must be inside `text`.
    static bool DecodeOne(std::string_view text, std::size_t& i, char32_t& codepoint);
    // Appends the encoding of `codepoint` (at most U+10FFFF).
    static void Append(char32_t codepoint, std::string& out);
    // Every byte belongs to a well-formed sequence.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
