/*
 * Turns a string into a mesh with four vertices per character, laid out in target pixels and
 * converted back to units at the end. Generate drives one Layout: Run parses the markup, measures
 * each character into items_ and breaks them into lines_, and Emit then places the result. chars_
 * and items_ share one index, which is also the character's index in the mesh, and lines_ holds
 * ranges of it. Best fit calls Run many times over the same arrays, so the last Run before Emit
 * must use the chosen size.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 500;
constexpr float kQuadDrop = 0.2f;  // a quad sits this much of its size below the baseline

// Rounds half away from zero, then clamps: 12.5 becomes 13, 0.3 becomes 1 rather than 0, and 900
// becomes 500.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), kMinSize, kMaxSize);
}

// These take no width and draw nothing. '\n' falls under the last test too, so Measure has to
// handle the line break before it asks here.
bool IsInvisible(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == U'\r' || c < 0x20;
}

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

// A rect times a scale: the layout works in pixels of the target.
engine::Rect Scaled(const engine::Rect& r, float k) {
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

// One character measured (pixels).
struct Item {
    Font* font = nullptr;  // the font that draws it, null when nothing draws
    std::shared_ptr<Font> fontRef;
    FontStyle style = FontStyle::Normal;
    int size = 0;
    float advance = 0;
    float kernBefore = 0;  // kerning with the previous glyph, dropped at a line start
    // Relative to the pen on the baseline, with y upwards. A character whose box is empty still
    // moves the pen by its advance.
    GlyphMetrics box{};
    bool glyph = false;  // a code point that takes part in breaking (not a tag)
    bool space = false;  // a breaking space: hangs at the end of a line
    bool newline = false;
    bool quad = false;
};

// A range of items_. Consecutive lines meet without a gap, so together they cover each character
// once. The width leaves out trailing spaces, and maxSize decides the line's height.
struct Line {
    int first = 0, end = 0;  // [first, end)
    float width = 0;
    int maxSize = 0;
};

class Layout {
public:
    // Keeps a view of the text and a reference to the settings, so both must outlive the layout. A
    // scale of zero or less counts as 1. rect_ is computed from k_, which works only because k_ is
    // declared before it.
    Layout(std::u32string_view text, const TextSettings& s)
        : text_(text), s_(s), k_(s.pixelScale > 0 ? s.pixelScale : 1.0f), rect_(Scaled(s.rect, k_)) {}

    // Measures and breaks at `size` (units) with the font at its pixel size, for lines
    // `maxWidth` pixels long; false when there is no font.
    bool Run(int size, float maxWidth) {
        size_ = PixelSize(static_cast<float>(size) * k_);
        // Parsed with the size in units, so that a size tag is in units as well; the next line
        // then scales them together. At scale 1.5, size 14 becomes 21 pixels and a tag's 20
        // becomes 30. The settings' own bold and italic are added later, in Measure.
        TextMarkup::Parse(text_, s_.richText, static_cast<float>(size), false, false, chars_);
        for (MarkupChar& m : chars_) m.size *= k_;
        if (!Measure()) return false;
        Break(maxWidth);
        return true;
    }
    float Scale() const { return k_; }
    // Whether the last Run had to cut a word that is wider than the line between letters.
    bool SplitAWord() const { return splitWord_; }

    // A count beyond the number of lines is allowed and means all of them.
    float TotalHeight(std::size_t lineCount) const {
        float h = 0;
        for (std::size_t i = 0; i < lineCount && i < lines_.size(); ++i) h += LineHeight(lines_[i]);
        return h;
    }
    float MaxWidth() const {
        float w = 0;
        for (const Line& l : lines_) w = std::max(w, l.width);
        return w;
    }
    void Emit(TextMesh& mesh) const;

private:
    bool Measure();
    void Break(float maxWidth);
    // Taken from the primary font in its normal style even when a fallback or a bold face draws
    // the characters, so mixing fonts does not change the line spacing. Needs primary_, hence a
    // Run that succeeded.
    float LineHeight(const Line& l) const {
        const FaceMetrics m = primary_->Metrics(baseStyle(), l.maxSize);
        return static_cast<float>(m.lineSkip) * s_.lineSpacing;
    }
    float Ascent(const Line& l) const {
        return static_cast<float>(primary_->Metrics(baseStyle(), l.maxSize).ascent);
    }
    FontStyle baseStyle() const { return FontStyle::Normal; }
    // The previous character that takes part in breaking, before index i (or -1).
    int PrevGlyph(int i, int floor) const {
        // Only tag characters are stepped over. With the line's start as floor, -1 tells that i is
        // the first character on its line.
        for (int k = i - 1; k >= floor; --k)
            if (items_[k].glyph) return k;
        return -1;
    }
    bool CanBreakBefore(int j, int lineStart) const;

    std::u32string_view text_;
    const TextSettings& s_;
    float k_ = 1;          // pixels per unit
    engine::Rect rect_{};  // the text's rect in pixels
    int size_ = 0;         // pixels
    Font* primary_ = nullptr;
    std::vector<MarkupChar> chars_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
    bool splitWord_ = false;
};

bool Layout::Measure() {
    primary_ = s_.font.get();
    if (!primary_ || !primary_->Face(FontStyle::Normal, size_)) return false;
    std::vector<std::shared_ptr<Font>> chain{s_.font};
    for (auto& f : s_.font->Fallbacks()) chain.push_back(f);

    const bool baseBold = s_.style == FontStyle::Bold || s_.style == FontStyle::BoldAndItalic;
    const bool baseItalic = s_.style == FontStyle::Italic || s_.style == FontStyle::BoldAndItalic;
    // Sized once, before the loop, because prev points into it.
    items_.assign(chars_.size(), Item{});
    const Item* prev = nullptr;
    char32_t prevCp = 0;
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        const MarkupChar& m = chars_[i];
        Item& it = items_[i];
        // Set for tags as well: Break falls back on it for a line that holds no visible character.
        it.size = PixelSize(m.size);
        // prev is left as it is, so two letters with a tag between them are still kerned when
        // font, size and style agree.
        if (m.kind == MarkupChar::Kind::Tag) continue;
        it.glyph = true;
        if (m.kind == MarkupChar::Kind::Quad) {
            it.quad = true;
            // A quad of size 20 and width 1.5 advances 30. Clearing prev keeps the next letter
            // from being kerned against it.
            it.advance = std::max(0.0f, m.size * m.quadWidth);
            prev = nullptr;
            continue;
        }
        const char32_t c = m.codepoint;
        if (c == U'\n') {
            it.newline = true;
            prev = nullptr;
            continue;
        }
        if (IsInvisible(c)) continue;
        it.style = StyleOf(baseBold || m.bold, baseItalic || m.italic);
        it.space = TextGenerator::IsBreakingSpace(c);
        const char32_t shown = c == U'\t' ? U' ' : c;
        // The primary stays chosen when no font in the chain has the glyph; otherwise the first
        // font that has it wins, in fallback order.
        std::shared_ptr<Font>* use = &chain[0];
        if (!chain[0]->HasGlyph(shown))
            for (auto& f : chain)
                if (f->HasGlyph(shown)) {
                    use = &f;
                    break;
                }
        // The shared pointer goes on into the mesh, which thereby keeps the font alive after the
        // layout is gone.
        it.fontRef = *use;
        it.font = use->get();
        const GlyphMetrics* g = it.font->Glyph(it.style, it.size, shown);
        if (!g) {  // this font cannot open at the size: fall back to the primary
            it.fontRef = chain[0];
            it.font = primary_;
            g = it.font->Glyph(it.style, it.size, shown);
        }
        if (g) {
            it.box = *g;
            it.advance = static_cast<float>(g->advance) * (c == U'\t' ? 4.0f : 1.0f);
        }
        // Kerning is asked of one face at one size, so a pair that differs in any of the three
        // gets none.
        if (prev && prev->font == it.font && prev->size == it.size && prev->style == it.style)
            it.kernBefore = static_cast<float>(it.font->Kerning(it.style, it.size, prevCp, shown));
        prev = &it;
        prevCp = shown;
    }
    return true;
}

// Chinese and Japanese may break between any two characters; Korean, like Latin, only
// where words meet (a word wider than the line still breaks where it must).
bool BreaksAnywhere(char32_t c) {
    // The Korean ranges to take back out of IsCjk, which counts them in: U+D55C is CJK there but
    // gives no break here.
    const bool hangul = (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
                        (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
    return TextGenerator::IsCjk(c) && !hangul;
}

// The prohibitions come before the permissions, so a closing mark after a space still stays on the
// line. No break is given before a space, which keeps a run of spaces at the end of the line
// before. "well-known" may part after its hyphen, "3-4" may not. Quads skip the character tests,
// since their code point is only part of the tag's text.
bool Layout::CanBreakBefore(int j, int lineStart) const {
    const int p = PrevGlyph(j, lineStart);
    if (p < 0) return false;
    const char32_t a = chars_[p].codepoint, b = chars_[j].codepoint;
    const bool aQuad = items_[p].quad, bQuad = items_[j].quad;
    if (items_[j].space) return false;
    if (!bQuad && TextGenerator::IsNoStart(b)) return false;
    if (!aQuad && TextGenerator::IsNoEnd(a)) return false;
    if (items_[p].space) return true;
    if (!aQuad && a == U'-' && !bQuad && b > 0x40) return true;  // after a hyphen, before a letter
    return (!aQuad && BreaksAnywhere(a)) || (!bQuad && BreaksAnywhere(b));
}

// Greedy: adds characters until one that is not a space passes maxWidth, then returns to the last
// allowed break. With characters 10 wide and maxWidth 45, "ab cd" reaches 50 at 'd' and goes back
// to 'c', giving [0,3) of width 20, its space not counted, and [3,5) of width 20.
void Layout::Break(float maxWidth) {
    lines_.clear();
    splitWord_ = false;
    const int n = static_cast<int>(items_.size());
    int start = 0;
    // The <= lets an empty text through once, so it gets one empty line.
    while (start <= n) {
        Line line;
        line.first = start;
        float x = 0, widthToLastInk = 0;
        int breakAt = -1;
        float breakWidth = 0;
        int i = start;
        bool forcedEnd = false, wrapped = false;
        for (; i < n; ++i) {
            const Item& it = items_[i];
            if (!it.glyph) continue;
            if (it.newline) {
                ++i;  // the line break belongs to the line it ends
                forcedEnd = true;
                break;
            }
            if (i > start && CanBreakBefore(i, start)) {
                breakAt = i;
                // Taken before character i is added, so it ends at the last character that is not
                // a space.
                breakWidth = widthToLastInk;
                // Tags just before the new line's first character go with it.
                while (breakAt > start && !items_[breakAt - 1].glyph) --breakAt;
            }
            const float kern = PrevGlyph(i, start) >= 0 ? it.kernBefore : 0.0f;
            const float right = x + kern + it.advance;
            // Spaces may hang past the edge, and the first character of a line is accepted however
            // wide it is, which keeps a very narrow rect from stalling the loop. The small margin
            // absorbs float error in the sum. With an infinite maxWidth this never holds and only
            // line breaks end a line.
            if (!it.space && right > maxWidth + 0.01f && PrevGlyph(i, start) >= 0) {
                wrapped = true;
                if (breakAt > start) {
                    line.end = breakAt;
                    line.width = breakWidth;
                } else {
                    // A word longer than the line: break between its characters, keeping a
                    // closing mark with the character before it.
                    splitWord_ = true;
                    // With characters 10 wide and maxWidth 35, "abc)" overflows at ')', so the cut
                    // moves back one and gives "ab" and "c)". It moves only if that character is
                    // not at the line's start.
                    int cut = i;
                    if (TextGenerator::IsNoStart(chars_[i].codepoint) && PrevGlyph(i, start) > start)
                        cut = PrevGlyph(i, start);
                    while (cut > start && !items_[cut - 1].glyph) --cut;
                    line.end = cut;
                    // Summed again because the cut may lie before i, where the running width no
                    // longer applies.
                    float w = 0;
                    for (int k = start; k < cut; ++k) {
                        if (!items_[k].glyph) continue;
                        w += (PrevGlyph(k, start) >= 0 ? items_[k].kernBefore : 0.0f) + items_[k].advance;
                        if (!items_[k].space) line.width = w;
                    }
                }
                break;
            }
            x = right;
            if (!it.space) widthToLastInk = x;
        }
        if (!wrapped) {
            line.end = forcedEnd ? i : n;
            line.width = widthToLastInk;
        }
        // An empty range would start the next round at the same index and never end, so a line
        // takes at least one character.
        if (line.end <= line.first && line.first < n) line.end = std::max(line.first + 1, line.end);
        line.maxSize = 0;
        for (int k = line.first; k < line.end; ++k)
            if (items_[k].glyph && !items_[k].newline) line.maxSize = std::max(line.maxSize, items_[k].size);
        // A line of nothing but a line break or tags takes the size in force at its first
        // character, so a blank line inside a size tag is as tall as text of that size.
        if (line.maxSize == 0) line.maxSize = line.first < n ? items_[line.first].size : size_;
        if (line.maxSize == 0) line.maxSize = size_;
        lines_.push_back(line);
        if (line.end >= n) {
            // A text ending in a line break has one more, empty line.
            if (forcedEnd && line.end == n) {
                // "ab\n" gives [0,3) and then [3,3), which has no character to take a size from
                // and uses the text's own.
                lines_.push_back(Line{n, n, 0, size_});
            }
            break;
        }
        start = line.end;
    }
}

void Layout::Emit(TextMesh& mesh) const {
    const engine::Rect& r = rect_;
    const int anchor = static_cast<int>(s_.alignment);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int column = anchor % 3, row = anchor / 3;

    std::size_t kept = lines_.size();
    mesh.textHeight = TotalHeight(lines_.size());
    if (s_.vertical == VerticalWrapMode::Truncate) {
        kept = 0;
        float h = 0;
        while (kept < lines_.size()) {
            h += LineHeight(lines_[kept]);
            // Half a unit of slack, the same as in the best-fit test in Generate; if they
            // differed, a size judged to fit could lose its last line here. A first line that is
            // too tall leaves no line at all.
            if (h > r.height + 0.5f * k_) break;
            ++kept;
        }
        mesh.truncated = kept < lines_.size();
    }
    const float height = TotalHeight(kept);
    // y grows upwards, so this is the upper edge of the block. For a rect from 0 to 100 and 40 of
    // text it is 100, 70 or 40.
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + height) * 0.5f : r.y + height;
    top = std::round(top);
    mesh.textWidth = MaxWidth();

    // Nothing is filled in beforehand: the lines cover each index once, and each branch below
    // calls put for it.
    mesh.vertices.resize(items_.size() * 4);
    mesh.glyphs.assign(items_.size(), TextGlyph{});
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto put = [&](std::size_t k, Vec2 tl, Vec2 br, const MarkupChar& m) {
        // A tag's alpha is multiplied by the text's, so fading the text fades its coloured parts
        // too: 0.5 in both gives 0.25.
        const Color c = m.colored ? m.color.WithAlpha(m.color.a * s_.color.a) : s_.color;
        const Vec2 pos[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        for (int v = 0; v < 4; ++v) mesh.vertices[k * 4 + v] = Vertex{pos[v], c, uvs[v]};
        mesh.glyphs[k].tagColored = m.colored;
        mesh.glyphs[k].tagColor = m.color;
    };

    Vec2 pen{r.x, top};
    float lineTop = top;
    // Lines that were cut off are walked as well, their characters collapsed to a point, so that
    // mesh indices keep matching the text.
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const bool visible = li < kept;
        const float x0 = column == 0   ? r.x
                         : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                       : r.xMax() - line.width;
        // Only the baseline is rounded to a whole pixel. lineTop keeps its fraction, so rounding
        // errors do not add up from line to line.
        const float baseline = std::round(lineTop - Ascent(line));
        if (visible) pen = {std::round(x0), baseline};
        bool first = true;
        for (int k = line.first; k < line.end; ++k) {
            const Item& it = items_[k];
            const MarkupChar& m = chars_[k];
            const auto kk = static_cast<std::size_t>(k);
            if (!visible) {
                put(kk, pen, pen, m);
                continue;
            }
            // Dropped for the first character of the line, as in Break, so the drawn width equals
            // the measured one.
            if (it.glyph && !first) pen.x += it.kernBefore;
            if (it.glyph) first = false;
            if (it.quad) {
                // A quad of size 20 reaches from 4 below the baseline to 16 above it. Its glyph
                // entry keeps a null font.
                const float bottom = pen.y - std::round(m.size * kQuadDrop);
                put(kk, {pen.x, bottom + m.size}, {pen.x + it.advance, bottom}, m);
            } else if (it.font && it.box.maxX > it.box.minX && it.box.maxY > it.box.minY) {
                // One pixel on each side, so an 8 by 10 box becomes 10 by 12. The uvs run from 0
                // to 1 over this wider box.
                const float pad = 1.0f;
                put(kk, {pen.x + it.box.minX - pad, pen.y + it.box.maxY + pad},
                    {pen.x + it.box.maxX + pad, pen.y + it.box.minY - pad}, m);
                TextGlyph& g = mesh.glyphs[kk];
                g.font = it.fontRef;
                g.style = it.style;
                g.size = static_cast<std::uint16_t>(it.size);
                g.codepoint = m.codepoint;
            } else {
                put(kk, pen, pen, m);
            }
            pen.x += it.advance;
        }
        if (visible) {
            // Holds the lines that are kept, while textWidth and textHeight measure all of them.
            mesh.lines.push_back(
                TextLine{line.first, line.end - line.first, baseline, LineHeight(line), line.width});
            lineTop -= LineHeight(line);
        }
    }
    // Back to units: a glyph drawn at the layout's pixel scale covers its raster exactly.
    const float inv = 1.0f / k_;
    // Each length written to the mesh so far is in pixels; a new one has to be divided here as
    // well.
    for (Vertex& v : mesh.vertices) v.position = v.position * inv;
    for (TextLine& l : mesh.lines) {
        l.baseline *= inv;
        l.height *= inv;
        l.width *= inv;
    }
    mesh.textWidth *= inv;
    mesh.textHeight *= inv;
    mesh.pixelScale = k_;
}

}  // namespace

bool TextGenerator::IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing marks, and the small kana and repeat marks that belong to the character before them.
// Used both for ordinary breaks and when a long word is cut.
bool TextGenerator::IsNoStart(char32_t c) {
    static constexpr std::u32string_view kSet =
        U",.!?:;)]}%\u00BB\u2019\u201D\u2026\u2025\u00B7\u30FB"
        U"\u3001\u3002\uFF0C\uFF0E\uFF09\u300D\u300F\u3011\u3009\u300B\uFF01\uFF1F\uFF1A\uFF1B\uFF3D\uFF5D"
        U"\u3015\u3017\u3019\u301B\u301F\uFF05\u30FC\u3005\u303B\u309B\u309C\u309D\u309E\u30FD\u30FE"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\uFF64\uFF61\uFF63";
    return kSet.find(c) != std::u32string_view::npos;
}

bool TextGenerator::IsNoEnd(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"([{\u00AB\u2018\u201C\uFF08\u300C\u300E\u3010\u3008\u300A\uFF3B\uFF5B\u3014\u3016\u3018\u301A\u301D"
        U"\uFF04\uFF62";
    return kSet.find(c) != std::u32string_view::npos;
}

// The no-break space U+00A0 is not among these, so words joined by it move to the next line
// together.
bool TextGenerator::IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x2002 || c == 0x2003 || c == 0x2009;
}

void TextGenerator::Generate(std::u32string_view text, const TextSettings& s, TextMesh& mesh) {
    mesh.Clear();
    const float inf = std::numeric_limits<float>::infinity();
    Layout layout(text, s);
    const float k = layout.Scale();
    // Without wrapping the width is infinite. A negative rect width becomes 0, which puts about
    // one character on each line.
    const float maxWidth = s.horizontal == HorizontalWrapMode::Wrap ? std::max(0.0f, s.rect.width * k) : inf;
    int size = std::clamp(s.fontSize, kMinSize, kMaxSize);
    if (s.bestFit) {
        // The two limits may come in either order. fontSize plays no part once best fit is on.
        const int lo = std::clamp(std::min(s.bestFitMin, s.bestFitMax), kMinSize, kMaxSize);
        const int hi = std::clamp(std::max(s.bestFitMin, s.bestFitMax), kMinSize, kMaxSize);
        // The largest size whose lines fit the rect; `whole` also asks that no word be cut
        // between letters, which a smaller size can usually avoid.
        const auto largest = [&](bool whole) -> std::optional<int> {
            std::optional<int> best;
            // Binary search, which takes it that if a size fits, smaller ones do too. From 10 to
            // 40 it tries 25, then 33 if that fits or 17 if not.
            for (int a = lo, b = hi; a <= b;) {
                const int mid = (a + b) / 2;
                if (!layout.Run(mid, maxWidth)) break;
                // The width is compared only when lines do not wrap, as wrapping already holds
                // them to the rect.
                const bool fits = layout.TotalHeight(std::numeric_limits<std::size_t>::max()) <=
                                      (s.rect.height + 0.5f) * k &&
                                  (maxWidth != inf || layout.MaxWidth() <= (s.rect.width + 0.5f) * k) &&
                                  !(whole && layout.SplitAWord());
                if (fits) {
                    best = mid;
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
            return best;
        };
        // Sizes that keep words whole are preferred. If there is none, cutting words is accepted,
        // and if still nothing fits, the lower limit is used and may overflow.
        std::optional<int> best = largest(true);
        if (!best) best = largest(false);
        size = best.value_or(lo);
    }
    mesh.appliedSize = size;
    mesh.pixelScale = k;  // also without a font: a Text keeps this mesh until the scale changes
    // Needed after a search too: the layout then holds the last size tried, which need not be the
    // best one.
    if (!layout.Run(size, maxWidth)) {
        // No font: every character is degenerate so the mesh still counts the text.
        mesh.vertices.assign(text.size() * 4, Vertex{{s.rect.x, s.rect.yMax()}, s.color, {}});
        mesh.glyphs.assign(text.size(), TextGlyph{});
        return;
    }
    layout.Emit(mesh);
    mesh.cutWord = layout.SplitAWord();
}

}  // namespace engine
