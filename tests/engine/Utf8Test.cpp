/*
 * Runs a table of valid and malformed byte strings through the UTF-8 decoder and validator, and
 * encodes accepted code points back.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using engine::Utf8;

namespace {

TEST(Utf8Test, DecodesOnlyWellFormedSequences) {
    struct Case {
        std::string bytes;
        bool ok;
        char32_t codepoint;
        const char* what;
    };
    const Case cases[] = {
        {"A", true, U'A', "ASCII"},
        {"\xC3\xA9", true, U'\u00E9', "two bytes"},
        {"\xE3\x81\x82", true, U'\u3042', "three bytes"},
        {"\xF0\x9F\x98\x80", true, U'\U0001F600', "four bytes"},
        {"\xF4\x8F\xBF\xBF", true, U'\U0010FFFF', "the last code point"},
        {"\xC0\xAF", false, 0, "overlong two bytes"},
        {"\xE0\x80\xAF", false, 0, "overlong three bytes"},
        {"\xED\xA0\x80", false, 0, "a surrogate half"},
        {"\xF4\x90\x80\x80", false, 0, "above U+10FFFF"},
        {"\xE3\x81", false, 0, "cut short"},
        {"\xC3(", false, 0, "not a continuation byte"},
        {"\x80", false, 0, "a lone continuation byte"},
        {"\xFF", false, 0, "never in UTF-8"},
    };
    for (const Case& c : cases) {
        std::size_t i = 0;
        char32_t cp = 0;
        EXPECT_EQ(Utf8::DecodeOne(c.bytes, i, cp), c.ok) << c.what;
        // A failed decode must leave the index where it was; a successful one moves it past the
        // whole sequence, to 3 for the three-byte case.
        EXPECT_EQ(i, c.ok ? c.bytes.size() : 0u) << c.what;
        if (c.ok) {
            EXPECT_EQ(cp, c.codepoint) << c.what;
            std::string again;
            Utf8::Append(cp, again);
            EXPECT_EQ(again, c.bytes) << c.what << ": encodes back to the same bytes";
        }
        // The text around it puts the sequence mid-string: the one cut short is now followed by a
        // space instead of the end of the input.
        EXPECT_EQ(Utf8::IsValid("ok " + c.bytes + " ok"), c.ok) << c.what;
    }
}

}  // namespace
