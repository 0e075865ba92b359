/*
 * Converts between UTF-8 bytes and code points. The lead byte sets the length and the smallest
 * value allowed for it, each continuation byte adds six bits, and `i` moves only once the result
 * has passed. IsValid repeats DecodeOne to the end, while Append encodes without checking.
 */
#include "engine/Utf8.h"

namespace engine {

bool Utf8::DecodeOne(std::string_view text, std::size_t& i, char32_t& codepoint) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    char32_t value, minimum;
    if (lead < 0x80) {
        codepoint = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07u, minimum = 0x10000;
    } else {
        // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards can't start a sequence.
        return false;
    }
    // i + extra is the last byte needed: a two-byte sequence at 3 needs a size of at least 5.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3Fu);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codepoint = value;
    i += extra + 1;
    return true;
}

void Utf8::Append(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six 0x29.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Utf8::IsValid(std::string_view text) {
    char32_t ignored;
    for (std::size_t i = 0; i < text.size();)
        if (!DecodeOne(text, i, ignored)) return false;
    return true;
}

}  // namespace engine
