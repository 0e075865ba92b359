/*
 * Decodes UTF-8 and labels each code point as glyph, tag or quad, with the size, style and colour
 * that apply there. Parse works in three passes: Tokenize finds well-formed tags, Match pairs
 * opening with closing ones and marks them valid, and the last pass walks the text with the open
 * styles in counters and stacks. The output has one entry per input code point, tags included, so
 * an index into the text is also an index into the result.
 */
#include "engine/ui/TextMarkup.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

enum class TagType : std::uint8_t { Bold, Italic, Color, Size, Quad };

// One well-formed tag, kept in text order. Only Match sets valid, and Parse treats a tag without
// it as plain text.
struct Token {
    std::size_t start = 0, end = 0;  // [start, end) in code points
    TagType type{};
    bool closing = false;
    bool valid = false;
    Color color{};
    float size = 0, width = 1;
};

constexpr std::size_t kMaxTagLength = 160;

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};
// Names map to this palette rather than to the web colours: red is #F65937. The count is part of
// the type, so a new name needs it raised.
constexpr std::array<NamedColor, 21> kNames = {{
    {"red", "#F65937"},        {"blue", "#51A2FF"},   {"green", "#20D98E"},   {"yellow", "#FFD627"},
    {"orange", "#D94C08"},     {"purple", "#623FC9"}, {"brown", "#58220C"},   {"white", "#FFFFFF"},
    {"black", "#000000"},      {"grey", "#8D9AA8"},   {"gray", "#8D9AA8"},    {"pink", "#FF6FAE"},
    {"violet", "#B065E8"},     {"lime", "#A5DC2B"},   {"sand", "#E6C17F"},    {"ocean", "#1E7CA6"},
    {"aquamarine", "#2FD3C8"}, {"cyan", "#00FFFF"},   {"magenta", "#FF00FF"}, {"silver", "#C0C0C0"},
    {"navy", "#000080"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseNumber(std::string_view v) {
    v = Unquote(v);
    if (v.empty() || v.size() > 16) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    std::string s(v);
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    // The whole text must be a number, so 12px is refused. The negated test refuses zero, negative
    // values and NaN, and the upper bound refuses infinity.
    if (end != s.c_str() + s.size() || !(f > 0) || f > 10000) return std::nullopt;
    return f;
}

// The value of `key=` among space-separated attributes, or nothing.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view key) {
    // Parts are split at spaces without regard to quotes, and the first match wins. In "quad
    // size=20 width=2" the key width gives 2. The result is a view into body.
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ') ++i;
        std::size_t j = i;
        while (j < body.size() && body[j] != ' ') ++j;
        const std::string_view part = body.substr(i, j - i);
        if (part.size() > key.size() && part.substr(0, key.size()) == key && part[key.size()] == '=')
            return part.substr(key.size() + 1);
        i = j;
    }
    return std::nullopt;
}

// Reads the tag whose body (between '<' and '>') is `body`; false when it is no tag.
bool ReadTag(std::string_view body, Token& t) {
    if (body == "b" || body == "/b" || body == "i" || body == "/i") {
        t.type = body.back() == 'b' ? TagType::Bold : TagType::Italic;
        t.closing = body.front() == '/';
        return true;
    }
    if (body == "/color" || body == "/size") {
        t.type = body == "/color" ? TagType::Color : TagType::Size;
        t.closing = true;
        return true;
    }
    if (body.rfind("color=", 0) == 0) {
        auto c = TextMarkup::ParseColor(Unquote(body.substr(6)));
        if (!c) return false;
        t.type = TagType::Color;
        t.color = *c;
        return true;
    }
    if (body.rfind("size=", 0) == 0) {
        auto n = ParseNumber(body.substr(5));
        if (!n) return false;
        t.type = TagType::Size;
        t.size = *n;
        return true;
    }
    if (body.rfind("quad ", 0) == 0 && body.back() == '/') {
        // The slash has to go first, or it would stick to the last value, and "20/" is not a
        // number.
        body.remove_suffix(1);
        while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
        t.type = TagType::Quad;
        // 0 stands for no size given. ParseNumber cannot return it, and Parse then uses the
        // surrounding size.
        t.size = 0;
        if (auto s = Attribute(body, "size")) {
            auto n = ParseNumber(*s);
            if (!n) return false;
            t.size = *n;
        }
        if (auto w = Attribute(body, "width")) {
            auto n = ParseNumber(*w);
            if (!n) return false;
            t.width = *n;
        }
        return true;
    }
    return false;
}

void Tokenize(std::u32string_view text, std::vector<Token>& tokens) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'<') continue;
        std::size_t j = i + 1;
        std::string body;
        bool ascii = true;
        // Stopping at another opening bracket lets that one start a tag of its own while the first
        // stays plain text. The length limit bounds the scan after a lone bracket.
        while (j < text.size() && text[j] != U'>' && text[j] != U'<' && j - i < kMaxTagLength) {
            // The mask only makes the value fit a char; a body with such a character is refused
            // after the loop.
            if (text[j] >= 0x80 || text[j] == U'\n') ascii = false;
            body.push_back(static_cast<char>(text[j] & 0x7F));
            ++j;
        }
        if (j >= text.size() || text[j] != U'>' || !ascii) continue;
        Token t;
        t.start = i;
        t.end = j + 1;
        if (!ReadTag(Lower(body), t)) continue;
        tokens.push_back(t);
        i = j;
    }
}

// Keeps one stack of open tags per type, so tags of different types may overlap. A closing tag
// pairs with the nearest open one: with two bold tags opened and one closed, the second is valid
// and the first stays plain text. A closing tag with nothing open stays plain too.
void Match(std::vector<Token>& tokens) {
    std::array<std::vector<std::size_t>, 5> open;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.type == TagType::Quad) {
            t.valid = true;
            continue;
        }
        auto& stack = open[static_cast<int>(t.type)];
        if (!t.closing) {
            stack.push_back(k);
        } else if (!stack.empty()) {
            tokens[stack.back()].valid = true;
            t.valid = true;
            stack.pop_back();
        }
    }
}

}  // namespace

std::u32string TextMarkup::DecodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room for any input.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        if (Utf8::DecodeOne(s, i, cp)) {
            out.push_back(cp);
        } else {
            // A malformed byte shows as one replacement character; the next byte starts over.
            out.push_back(U'\uFFFD');
            ++i;
        }
    }
    return out;
}

std::string TextMarkup::EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Utf8::Append(c, out);
    return out;
}

std::optional<Color> TextMarkup::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    const std::string lower = Lower(value);
    for (const auto& n : kNames)
        if (n.name == lower) return Color::FromHex(n.hex);
    return std::nullopt;
}

void TextMarkup::Parse(std::u32string_view text, bool rich, float baseSize, bool baseBold, bool baseItalic,
                       std::vector<MarkupChar>& out) {
    out.clear();
    out.resize(text.size());
    std::vector<Token> tokens;
    if (rich) {
        Tokenize(text, tokens);
        Match(tokens);
    }
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Invalid tokens are stepped over in the loop, so their characters come out as ordinary
    // glyphs.
    std::size_t next = 0;  // next token
    for (std::size_t i = 0; i < text.size(); ++i) {
        while (next < tokens.size() && (!tokens[next].valid || tokens[next].end <= i)) ++next;
        if (next < tokens.size() && tokens[next].start == i) {
            const Token& t = tokens[next];
            // The tag's own characters take the size from before it; the change applies from the
            // first character after the tag.
            const float size = sizes.empty() ? baseSize : sizes.back();
            for (std::size_t k = t.start; k < t.end; ++k) {
                MarkupChar& m = out[k];
                m.kind = MarkupChar::Kind::Tag;
                m.codepoint = text[k];
                m.size = size;
            }
            // The pops need no check for an empty stack, since Match marks a closing tag valid
            // only together with an earlier opening one.
            switch (t.type) {
                case TagType::Bold:
                    // A counter rather than a flag, so text stays bold until the outer of two
                    // nested tags closes.
                    bold += t.closing ? -1 : 1;
                    break;
                case TagType::Italic:
                    italic += t.closing ? -1 : 1;
                    break;
                case TagType::Color:
                    if (t.closing)
                        colors.pop_back();
                    else
                        colors.push_back(t.color);
                    break;
                case TagType::Size:
                    if (t.closing)
                        sizes.pop_back();
                    else
                        sizes.push_back(t.size);
                    break;
                case TagType::Quad: {
                    // Only the first code point becomes the quad. The rest of the tag stays as Tag
                    // entries, which Layout gives no width, so the quad is counted once.
                    MarkupChar& q = out[t.start];
                    q.kind = MarkupChar::Kind::Quad;
                    q.size = t.size > 0 ? t.size : size;
                    q.quadWidth = t.width;
                    break;
                }
            }
            i = t.end - 1;
            ++next;
            continue;
        }
        MarkupChar& m = out[i];
        m.kind = MarkupChar::Kind::Glyph;
        m.codepoint = text[i];
        m.bold = baseBold || bold > 0;
        m.italic = baseItalic || italic > 0;
        m.colored = !colors.empty();
        if (m.colored) m.color = colors.back();
        m.size = sizes.empty() ? baseSize : sizes.back();
    }
}

}  // namespace engine
