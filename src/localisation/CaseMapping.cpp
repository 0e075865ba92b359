/*
 * Changes the letter case of UTF-8 text, one code point at a time. The runs are unrolled once per
 * direction into a sorted table, built on first use and shared by later calls; characters that
 * grow into several code points sit in a separate list that is consulted first. Convert decodes,
 * maps and re-encodes, appending to its caller's string. Apply drives it over the stretches
 * between markup and copies the markup itself byte for byte. Neighbouring characters play no part
 * in a mapping.
 */
#include "localisation/CaseMapping.h"

#include <algorithm>
#include <vector>

#include "engine/Utf8.h"

namespace MultiLanguage {
namespace {

// A run of code points first..last, every `stride`-th one, that maps to itself + delta.
struct Run {
    // Both ends are included. Stride 2 fits blocks where capitals and small letters alternate:
    // {0x0101, 0x012F, -1, 2} sends 0x0101 to 0x0100 and 0x0103 to 0x0102, and skips 0x0102
    // itself. The stride has to be at least 1, or the loop in Build would not end.
    char32_t first, last;
    int delta, stride;
};
// A code point whose mapping is more than one code point.
struct Expansion {
    char32_t from;
    const char32_t* to;
};

// Unicode 14 case data (UnicodeData simple mappings plus the unconditional SpecialCasing
// expansions) for U+0000..U+052F, U+1E00..U+1EFF and U+FF21..U+FF5A, as Python's
// str.upper() / str.lower() give it, one entry per mapped code point folded into runs.
// clang-format off
constexpr Run UPPER_RUNS[] = {
    {0x0061, 0x007A, -32, 1}, {0x00B5, 0x00B5, 743, 1}, {0x00E0, 0x00F6, -32, 1},
    {0x00F8, 0x00FE, -32, 1}, {0x00FF, 0x00FF, 121, 1}, {0x0101, 0x012F, -1, 2},
    {0x0131, 0x0131, -232, 1}, {0x0133, 0x0137, -1, 2}, {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 2}, {0x017A, 0x017E, -1, 2}, {0x017F, 0x017F, -300, 1},
    {0x0180, 0x0180, 195, 1}, {0x0183, 0x0185, -1, 2}, {0x0188, 0x0188, -1, 1},
    {0x018C, 0x018C, -1, 1}, {0x0192, 0x0192, -1, 1}, {0x0195, 0x0195, 97, 1},
    {0x0199, 0x0199, -1, 1}, {0x019A, 0x019A, 163, 1}, {0x019E, 0x019E, 130, 1},
    {0x01A1, 0x01A5, -1, 2}, {0x01A8, 0x01A8, -1, 1}, {0x01AD, 0x01AD, -1, 1},
    {0x01B0, 0x01B0, -1, 1}, {0x01B4, 0x01B6, -1, 2}, {0x01B9, 0x01B9, -1, 1},
    {0x01BD, 0x01BD, -1, 1}, {0x01BF, 0x01BF, 56, 1}, {0x01C5, 0x01C5, -1, 1},
    {0x01C6, 0x01C6, -2, 1}, {0x01C8, 0x01C8, -1, 1}, {0x01C9, 0x01C9, -2, 1},
    {0x01CB, 0x01CB, -1, 1}, {0x01CC, 0x01CC, -2, 1}, {0x01CE, 0x01DC, -1, 2},
    {0x01DD, 0x01DD, -79, 1}, {0x01DF, 0x01EF, -1, 2}, {0x01F2, 0x01F2, -1, 1},
    {0x01F3, 0x01F3, -2, 1}, {0x01F5, 0x01F5, -1, 1}, {0x01F9, 0x021F, -1, 2},
    {0x0223, 0x0233, -1, 2}, {0x023C, 0x023C, -1, 1}, {0x023F, 0x0240, 10815, 1},
    {0x0242, 0x0242, -1, 1}, {0x0247, 0x024F, -1, 2}, {0x0250, 0x0250, 10783, 1},
    {0x0251, 0x0251, 10780, 1}, {0x0252, 0x0252, 10782, 1}, {0x0253, 0x0253, -210, 1},
    {0x0254, 0x0254, -206, 1}, {0x0256, 0x0257, -205, 1}, {0x0259, 0x0259, -202, 1},
    {0x025B, 0x025B, -203, 1}, {0x025C, 0x025C, 42319, 1}, {0x0260, 0x0260, -205, 1},
    {0x0261, 0x0261, 42315, 1}, {0x0263, 0x0263, -207, 1}, {0x0265, 0x0265, 42280, 1},
    {0x0266, 0x0266, 42308, 1}, {0x0268, 0x0268, -209, 1}, {0x0269, 0x0269, -211, 1},
    {0x026A, 0x026A, 42308, 1}, {0x026B, 0x026B, 10743, 1}, {0x026C, 0x026C, 42305, 1},
    {0x026F, 0x026F, -211, 1}, {0x0271, 0x0271, 10749, 1}, {0x0272, 0x0272, -213, 1},
    {0x0275, 0x0275, -214, 1}, {0x027D, 0x027D, 10727, 1}, {0x0280, 0x0280, -218, 1},
    {0x0282, 0x0282, 42307, 1}, {0x0283, 0x0283, -218, 1}, {0x0287, 0x0287, 42282, 1},
    {0x0288, 0x0288, -218, 1}, {0x0289, 0x0289, -69, 1}, {0x028A, 0x028B, -217, 1},
    {0x028C, 0x028C, -71, 1}, {0x0292, 0x0292, -219, 1}, {0x029D, 0x029D, 42261, 1},
    {0x029E, 0x029E, 42258, 1}, {0x0345, 0x0345, 84, 1}, {0x0371, 0x0373, -1, 2},
    {0x0377, 0x0377, -1, 1}, {0x037B, 0x037D, 130, 1}, {0x03AC, 0x03AC, -38, 1},
    {0x03AD, 0x03AF, -37, 1}, {0x03B1, 0x03C1, -32, 1}, {0x03C2, 0x03C2, -31, 1},
    {0x03C3, 0x03CB, -32, 1}, {0x03CC, 0x03CC, -64, 1}, {0x03CD, 0x03CE, -63, 1},
    {0x03D0, 0x03D0, -62, 1}, {0x03D1, 0x03D1, -57, 1}, {0x03D5, 0x03D5, -47, 1},
    {0x03D6, 0x03D6, -54, 1}, {0x03D7, 0x03D7, -8, 1}, {0x03D9, 0x03EF, -1, 2},
    {0x03F0, 0x03F0, -86, 1}, {0x03F1, 0x03F1, -80, 1}, {0x03F2, 0x03F2, 7, 1},
    {0x03F3, 0x03F3, -116, 1}, {0x03F5, 0x03F5, -96, 1}, {0x03F8, 0x03F8, -1, 1},
    {0x03FB, 0x03FB, -1, 1}, {0x0430, 0x044F, -32, 1}, {0x0450, 0x045F, -80, 1},
    {0x0461, 0x0481, -1, 2}, {0x048B, 0x04BF, -1, 2}, {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, -15, 1}, {0x04D1, 0x052F, -1, 2}, {0x1E01, 0x1E95, -1, 2},
    {0x1E9B, 0x1E9B, -59, 1}, {0x1EA1, 0x1EFF, -1, 2}, {0xFF41, 0xFF5A, -32, 1},
};
// None of these code points is covered by UPPER_RUNS. Map looks here first, so an entry added for
// a code point that also has a run would win over the run.
constexpr Expansion UPPER_EXPANSIONS[] = {
    {0x00DF, U"\u0053\u0053"},
    {0x0149, U"\u02BC\u004E"},
    {0x01F0, U"\u004A\u030C"},
    {0x0390, U"\u0399\u0308\u0301"},
    {0x03B0, U"\u03A5\u0308\u0301"},
    {0x1E96, U"\u0048\u0331"},
    {0x1E97, U"\u0054\u0308"},
    {0x1E98, U"\u0057\u030A"},
    {0x1E99, U"\u0059\u030A"},
    {0x1E9A, U"\u0041\u02BE"},
};
// Lower-casing does not undo upper-casing. U+1E9E - 7615 is U+00DF, yet U+00DF upper-cases to
// "SS", which comes back as "ss". Likewise U+03C2 and U+03C3 both upper-case to U+03A3, which
// returns as U+03C3 even at the end of a word.
constexpr Run LOWER_RUNS[] = {
    {0x0041, 0x005A, 32, 1}, {0x00C0, 0x00D6, 32, 1}, {0x00D8, 0x00DE, 32, 1},
    {0x0100, 0x012E, 1, 2}, {0x0132, 0x0136, 1, 2}, {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2}, {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},
    {0x0181, 0x0181, 210, 1}, {0x0182, 0x0184, 1, 2}, {0x0186, 0x0186, 206, 1},
    {0x0187, 0x0187, 1, 1}, {0x0189, 0x018A, 205, 1}, {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1}, {0x018F, 0x018F, 202, 1}, {0x0190, 0x0190, 203, 1},
    {0x0191, 0x0191, 1, 1}, {0x0193, 0x0193, 205, 1}, {0x0194, 0x0194, 207, 1},
    {0x0196, 0x0196, 211, 1}, {0x0197, 0x0197, 209, 1}, {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 211, 1}, {0x019D, 0x019D, 213, 1}, {0x019F, 0x019F, 214, 1},
    {0x01A0, 0x01A4, 1, 2}, {0x01A6, 0x01A6, 218, 1}, {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 218, 1}, {0x01AC, 0x01AC, 1, 1}, {0x01AE, 0x01AE, 218, 1},
    {0x01AF, 0x01AF, 1, 1}, {0x01B1, 0x01B2, 217, 1}, {0x01B3, 0x01B5, 1, 2},
    {0x01B7, 0x01B7, 219, 1}, {0x01B8, 0x01B8, 1, 1}, {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1}, {0x01C5, 0x01C5, 1, 1}, {0x01C7, 0x01C7, 2, 1},
    {0x01C8, 0x01C8, 1, 1}, {0x01CA, 0x01CA, 2, 1}, {0x01CB, 0x01DB, 1, 2},
    {0x01DE, 0x01EE, 1, 2}, {0x01F1, 0x01F1, 2, 1}, {0x01F2, 0x01F4, 1, 2},
    {0x01F6, 0x01F6, -97, 1}, {0x01F7, 0x01F7, -56, 1}, {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, -130, 1}, {0x0222, 0x0232, 1, 2}, {0x023A, 0x023A, 10795, 1},
    {0x023B, 0x023B, 1, 1}, {0x023D, 0x023D, -163, 1}, {0x023E, 0x023E, 10792, 1},
    {0x0241, 0x0241, 1, 1}, {0x0243, 0x0243, -195, 1}, {0x0244, 0x0244, 69, 1},
    {0x0245, 0x0245, 71, 1}, {0x0246, 0x024E, 1, 2}, {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1}, {0x037F, 0x037F, 116, 1}, {0x0386, 0x0386, 38, 1},
    {0x0388, 0x038A, 37, 1}, {0x038C, 0x038C, 64, 1}, {0x038E, 0x038F, 63, 1},
    {0x0391, 0x03A1, 32, 1}, {0x03A3, 0x03AB, 32, 1}, {0x03CF, 0x03CF, 8, 1},
    {0x03D8, 0x03EE, 1, 2}, {0x03F4, 0x03F4, -60, 1}, {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, -7, 1}, {0x03FA, 0x03FA, 1, 1}, {0x03FD, 0x03FF, -130, 1},
    {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1}, {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2}, {0x04C0, 0x04C0, 15, 1}, {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x052E, 1, 2}, {0x1E00, 0x1E94, 1, 2}, {0x1E9E, 0x1E9E, -7615, 1},
    {0x1EA0, 0x1EFE, 1, 2}, {0xFF21, 0xFF3A, 32, 1},
};
constexpr Expansion LOWER_EXPANSIONS[] = {
    {0x0130, U"\u0069\u0307"},
};
// clang-format on

struct Table {
    std::vector<std::pair<char32_t, char32_t>> singles;  // sorted by code point
    const Expansion* expansions;
    std::size_t expansionCount;
};

// Takes the arrays by reference so that their lengths are deduced. Each run is unrolled to one
// (from, to) pair per code point: {0x00E0, 0x00F6, -32, 1} gives 23 pairs, the first being 0x00E0
// to 0x00C0. The sum is done in int because a delta may be negative.
template <std::size_t R, std::size_t E>
Table Build(const Run (&runs)[R], const Expansion (&expansions)[E]) {
    Table t{{}, expansions, E};
    for (const Run& r : runs)
        for (char32_t c = r.first; c <= r.last; c += static_cast<char32_t>(r.stride))
            t.singles.emplace_back(c, static_cast<char32_t>(static_cast<int>(c) + r.delta));
    // Map does a binary search on this list, so it needs ascending order whatever order the runs
    // were written in.
    std::sort(t.singles.begin(), t.singles.end());
    return t;
}

const Table& Upper() {
    static const Table t = Build(UPPER_RUNS, UPPER_EXPANSIONS);
    return t;
}
const Table& Lower() {
    static const Table t = Build(LOWER_RUNS, LOWER_EXPANSIONS);
    return t;
}

void Map(const Table& t, char32_t c, std::u32string& out) {
    for (std::size_t i = 0; i < t.expansionCount; ++i) {
        if (t.expansions[i].from == c) {
            out += t.expansions[i].to;
            return;
        }
    }
    // Paired with 0, the key sorts at or before any entry for c, so the search lands on that entry
    // or on the next higher one. Upper-casing 0x0102 lands on 0x0103, the comparison fails, and
    // 0x0102 is passed through.
    const auto it = std::lower_bound(t.singles.begin(), t.singles.end(), std::make_pair(c, char32_t{0}));
    out += it != t.singles.end() && it->first == c ? it->second : c;
}

// Appends to `out`, which lets Apply build one string from several pieces. The output may outgrow
// the input: U+0390 takes two bytes and upper-cases to three code points of two bytes each, so the
// callers' reserve is a starting size, not a limit.
void Convert(bool upper, std::string_view s, std::string& out) {
    const Table& t = upper ? Upper() : Lower();
    std::u32string mapped;
    std::size_t i = 0;
    while (i < s.size()) {
        // char may be signed; without the cast a byte such as 0xC3 could be negative and pass the
        // ASCII test.
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            // ASCII is most of every caption; the table gives the same answer.
            char c = s[i++];
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            out += c;
            continue;
        }
        char32_t cp;
        // The success path has no step of its own, so the loop counts on DecodeOne to move `i`
        // past the character. After a failure a single byte is copied and decoding is tried again
        // from the next one, so a bad byte does not swallow the valid text after it.
        if (!engine::Utf8::DecodeOne(s, i, cp)) {
            out += s[i++];
            continue;
        }
        mapped.clear();
        Map(t, cp, mapped);
        for (char32_t m : mapped) engine::Utf8::Append(m, out);
    }
}

// Length of the markup that starts at `i` ("<tag ...>" or "</tag>", "${...}", "{...}",
// "[...]", closed on the same line), or 0 when none starts there.
std::size_t MarkupLength(std::string_view s, std::size_t i) {
    char close;
    // Index of the bracket itself. For "${" it moves on to the brace, while the returned length
    // still counts from the dollar sign: "${place}" at 0 gives open 1, a closing brace at 7 and
    // length 8.
    std::size_t open = i;
    switch (s[i]) {
        case '<': {
            // A tag's name follows at once: "a < b > c" is text.
            const char next = i + 1 < s.size() ? s[i + 1] : ' ';
            if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/')) return 0;
            close = '>';
            break;
        }
        case '{':
            close = '}';
            break;
        case '[':
            close = ']';
            break;
        case '$':
            if (i + 1 >= s.size() || s[i + 1] != '{') return 0;
            close = '}';
            ++open;
            break;
        default:
            return 0;
    }
    for (std::size_t j = open + 1; j < s.size(); ++j) {
        if (s[j] == close) return j + 1 - i;
        // A second opener of the same kind before the closer makes the first one plain text: in
        // "[a [b]" the bracket at 0 gives 0 and the one at 3 gives 3.
        if (s[j] == '\n' || s[j] == s[open]) return 0;
    }
    return 0;
}

}  // namespace

// Converts everything, markup included: "<b>" becomes "<B>". Apply is the variant that leaves tags
// alone.
std::string CaseMapping::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Convert(true, utf8, out);
    return out;
}

std::string CaseMapping::ToLower(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Convert(false, utf8, out);
    return out;
}

std::string CaseMapping::Apply(std::string_view utf8, CaseFormat format) {
    if (format != CaseFormat::UpperCase && format != CaseFormat::LowerCare) return std::string(utf8);
    const bool upper = format == CaseFormat::UpperCase;
    std::string out;
    out.reserve(utf8.size());
    std::size_t plain = 0;  // start of the text not yet converted
    // Steps by bytes, not characters. That cannot split a character, as the openers are ASCII and
    // the bytes of a multi-byte UTF-8 sequence are 0x80 or above.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t markup = MarkupLength(utf8, i);
        if (markup == 0) {
            ++i;
            continue;
        }
        // Upper-casing "Get [coin] now" finds a length of 6 at index 4, converts "Get ", appends
        // "[coin]" and goes on with plain = 10. Two markups side by side make the converted piece
        // empty, which adds nothing.
        Convert(upper, utf8.substr(plain, i - plain), out);
        out.append(utf8.substr(i, markup));
        i += markup;
        plain = i;
    }
    // The rest after the last markup, or the whole text when there was none; it may be empty.
    Convert(upper, utf8.substr(plain), out);
    return out;
}

std::u32string CaseMapping::UpperOf(char32_t codepoint) {
    std::u32string out;
    Map(Upper(), codepoint, out);
    return out;
}

std::u32string CaseMapping::LowerOf(char32_t codepoint) {
    std::u32string out;
    Map(Lower(), codepoint, out);
    return out;
}

}  // namespace MultiLanguage
