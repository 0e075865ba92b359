#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMesh.h"

namespace engine {

// A UI text: UTF-8 text in a font, size and style, laid out in its rect.
//
// Rich-text tags (when richText is on): <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// ... </color>, <b>...</b>, <i>...</i>, <size=N>...</size>, and <quad name=X size=N
// width=W /> (one empty placeholder glyph N high and N*W wide). A tag that does not parse
// or does not close draws as plain text.
//
// The mesh has four vertices per character of the text it was built from, markup
// included, in order: character k (a Unicode code point, counted in the UTF-8 text as
// decoded) owns vertices 4k..4k+3, top-left, top-right, bottom-right, bottom-left, in the
// text's local space. Tags, spaces, line breaks and cut-off characters get degenerate
// quads (four equal positions at the pen). The mesh is rebuilt only when the text, font,
// size, style, spacing, alignment, wrapping, the rect's size or the canvas's pixel scale
// changes: text is laid out with the font at the pixel size it is drawn at.
class Text : public Cloneable<Text, Graphic> {
public:
    Text();
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    virtual void SetText(std::string value);

    // The font in use: the one set, else Font::Default().
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit: the largest size in [min, max] at which the text fits its rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    int resizeTextMinSize() const { return bestFitMin_; }
    int resizeTextMaxSize() const { return bestFitMax_; }

    // The built mesh (built now if needed). Positions are in the text's local space.
    const TextMesh& Mesh();
    // The size used by the last build (best fit may have picked a smaller one).
    int AppliedFontSize() { return Mesh().appliedSize; }
    // Width of the text unwrapped, and height when wrapped at the rect's width.
    float PreferredWidth();
    float PreferredHeight();

    void SetVerticesDirty() override;
    void SetLayoutDirty() override {}
    void Populate(DrawList& list, float alpha) override;

protected:
    // Builds the mesh; a subclass may build from another text and edit the result.
    virtual void OnPopulateMesh(TextMesh& mesh);
    // Lays out `source` with this text's settings in its rect into `mesh`.
    void BuildMesh(std::string_view source, TextMesh& mesh);
    // What the preferred sizes measure: the text, or what a subclass draws instead of it.
    virtual std::string MeasuredText() const { return text_; }

private:
    bool MeshCurrent() const;
    TextSettings Settings() const;
    void ForgetPreferredAtOtherScale();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 28;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10, bestFitMax_ = 40;

    TextMesh mesh_;
    bool dirty_ = true;
    Vec2 builtSize_{-1, -1};
    std::uint64_t builtFontGeneration_ = 0;
    Color builtColor_{};
    float preferredWidth_ = -1;
    float preferredHeight_ = 0;
    float preferredHeightFor_ = -1;
    float preferredScale_ = 0;  // the pixel scale both preferred sizes were measured at
};

}  // namespace engine
