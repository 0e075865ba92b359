/*
 * Turns a string and its style into a glyph mesh, measures it and draws it as textured quads.
 * Setters only mark the mesh stale; the layout runs later, when Mesh() is next asked for it, and
 * Populate goes through Mesh() too. The preferred sizes are measured with throwaway meshes and
 * cached apart from the drawn one. Atlas lookups wait until Populate, so the stored mesh holds no
 * texture coordinates of the atlas itself.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Larger glyphs still draw at full size: the quad comes from the mesh, and this raster is
// stretched over it.
constexpr int kMaxRasterSize = 256;

// Object scale near 1 (a button pressed to 0.95) keeps the raster size; beyond that the
// scale snaps to quarter octaves, so an animated scale makes few sizes.
float RasterScale(const Affine& m) {
    // The root of the area scale is the mean of both axes, so 2 by 0.5 counts as 1; fabs lets
    // mirrored objects through.
    const float s = std::sqrt(std::fabs(m.Determinant()));
    // Written as a negation so that NaN is caught as well as zero; Populate draws nothing for 0.
    if (!(s > 0)) return 0;
    if (s > 0.8f && s < 1.25f) return 1;
    // For 1.5: log2 is 0.585, times 4 is 2.34, rounded 2, so the result is 2^0.5, about 1.414.
    return std::exp2(std::round(std::log2(s) * 4) / 4);
}

}  // namespace

Text::Text() {
    raycastTarget = true;
}

void Text::SetText(std::string value) {
    // An equal value keeps the mesh and the cached sizes, so it is cheap to set the same text
    // every frame. The other setters follow the same rule.
    if (value == text_) return;
    text_ = std::move(value);
    SetVerticesDirty();
}

std::shared_ptr<Font> Text::font() const {
    // The default is looked up on each call and never stored, so passing null to SetFont returns
    // to it.
    return font_ ? font_ : Font::Default();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (f == font_) return;
    font_ = std::move(f);
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == alignment_) return;
    alignment_ = anchor;
    SetVerticesDirty();
}

void Text::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontal_) return;
    horizontal_ = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == vertical_) return;
    vertical_ = mode;
    SetVerticesDirty();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    if (on == bestFit_ && minSize == bestFitMin_ && maxSize == bestFitMax_) return;
    bestFit_ = on;
    bestFitMin_ = minSize;
    bestFitMax_ = maxSize;
    SetVerticesDirty();
}

// Marks both caches stale without freeing the mesh. A negative width means unmeasured; the
// height's key becomes NaN, which equals no width, so the next PreferredHeight() must measure.
void Text::SetVerticesDirty() {
    dirty_ = true;
    preferredWidth_ = -1;
    preferredHeightFor_ = std::numeric_limits<float>::quiet_NaN();
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = font();
    s.fontSize = fontSize_;
    s.style = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.richText = richText_;
    s.horizontal = horizontal_;
    s.vertical = vertical_;
    s.bestFit = bestFit_;
    s.bestFitMin = bestFitMin_;
    s.bestFitMax = bestFitMax_;
    s.rect = Rect().rect();
    s.color = color;
    s.pixelScale = UiSystem::PixelScale();
    return s;
}

void Text::BuildMesh(std::string_view source, TextMesh& mesh) {
    const std::u32string decoded = TextMarkup::DecodeUtf8(source);
    TextGenerator::Generate(decoded, Settings(), mesh);
}

void Text::OnPopulateMesh(TextMesh& mesh) {
    BuildMesh(text_, mesh);
}

bool Text::MeshCurrent() const {
    const engine::Rect& r = Rect().rect();
    // Colour is left out on purpose: Mesh() handles a colour change by repainting, without a new
    // layout.
    return !dirty_ && builtSize_ == Vec2{r.width, r.height} &&
           builtFontGeneration_ == UiSystem::FontGeneration() && mesh_.pixelScale == UiSystem::PixelScale();
}

const TextMesh& Text::Mesh() {
    if (!MeshCurrent()) {
        const engine::Rect& r = Rect().rect();
        // The keys are stored and dirty_ cleared before OnPopulateMesh, so a setter called inside
        // an override marks the mesh stale again instead of being lost.
        builtSize_ = {r.width, r.height};
        builtFontGeneration_ = UiSystem::FontGeneration();
        dirty_ = false;
        builtColor_ = color;
        OnPopulateMesh(mesh_);
    } else if (!(builtColor_ == color)) {
        // A new colour repaints the vertices; nothing moves.
        for (std::size_t k = 0; k < mesh_.glyphs.size() && k * 4 + 3 < mesh_.vertices.size(); ++k) {
            const TextGlyph& g = mesh_.glyphs[k];
            // A tag's colour replaces the text's, but the alphas multiply: tag 0.5 and text 0.5
            // give 0.25.
            const Color c = g.tagColored ? g.tagColor.WithAlpha(g.tagColor.a * color.a) : color;
            for (int v = 0; v < 4; ++v) mesh_.vertices[k * 4 + v].color = c;
        }
        builtColor_ = color;
    }
    return mesh_;
}

// Both sizes share one scale field, so both must be dropped together; resetting one would leave
// the other stale yet looking current.
void Text::ForgetPreferredAtOtherScale() {
    if (preferredScale_ == UiSystem::PixelScale()) return;
    preferredScale_ = UiSystem::PixelScale();
    preferredWidth_ = -1;
    preferredHeightFor_ = std::numeric_limits<float>::quiet_NaN();
}

float Text::PreferredWidth() {
    ForgetPreferredAtOtherScale();
    if (preferredWidth_ < 0) {
        TextSettings s = Settings();
        // Wrapping and best fit are off, so the width is that of the set font size and needs no
        // rect width as a cache key.
        s.horizontal = HorizontalWrapMode::Overflow;
        s.vertical = VerticalWrapMode::Overflow;
        s.bestFit = false;
        TextMesh m;
        TextGenerator::Generate(TextMarkup::DecodeUtf8(MeasuredText()), s, m);
        preferredWidth_ = m.textWidth;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() {
    ForgetPreferredAtOtherScale();
    const float width = Rect().rect().width;
    // The negated comparison also measures when the key is NaN.
    if (!(preferredHeightFor_ == width)) {
        TextSettings s = Settings();
        // The horizontal mode stays as set, so wrapped text is measured at the rect's width.
        s.vertical = VerticalWrapMode::Overflow;
        s.bestFit = false;
        TextMesh m;
        TextGenerator::Generate(TextMarkup::DecodeUtf8(MeasuredText()), s, m);
        preferredHeight_ = m.textHeight;
        preferredHeightFor_ = width;
    }
    return preferredHeight_;
}

void Text::Populate(DrawList& list, float alpha) {
    if (text_.empty()) return;
    const TextMesh& mesh = Mesh();
    const Affine& m = Rect().localToWorld();
    // The mesh is laid out at the canvas's pixel scale; only the object's own scale is left.
    const float scale = RasterScale(m);
    if (!(scale > 0)) return;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Only whole quads are drawn if a subclass leaves the two lists uneven: 10 vertices allow 2
    // glyphs.
    const std::size_t n = std::min(mesh.glyphs.size(), mesh.vertices.size() / 4);
    for (std::size_t k = 0; k < n; ++k) {
        const TextGlyph& g = mesh.glyphs[k];
        if (!g.font) continue;
        const Vertex* v = &mesh.vertices[k * 4];
        if (v[0].position == v[2].position) continue;  // collapsed by a subclass
        // Size 28 at object scale 1.5 gives 28 * 1.414, so raster 40; at 0.95 it stays 28.
        const int raster = std::clamp(static_cast<int>(std::lround(g.size * scale)), 1, kMaxRasterSize);
        const FaceId face = g.font->Face(g.style, raster);
        if (!face) continue;
        const GlyphAtlas::Entry& e = atlas.Get(face, g.codepoint);
        if (!e.texture) continue;
        list.SetTexture(e.texture);
        Vertex out[4];
        for (int i = 0; i < 4; ++i) {
            out[i].position = m.Apply(v[i].position);
            out[i].color = Tinted(v[i].color, alpha);
            // The mesh's uv is a fraction of the glyph's atlas cell: with u0 0.25, u1 0.5 and x
            // 0.5 the result is 0.375.
            out[i].uv = {e.u0 + (e.u1 - e.u0) * v[i].uv.x, e.v0 + (e.v1 - e.v0) * v[i].uv.y};
        }
        // The mesh runs from top-left clockwise, while the quad is passed starting at bottom-left,
        // hence index 3 first.
        list.AddQuad(out[3], out[0], out[1], out[2]);
    }
}

}  // namespace engine
