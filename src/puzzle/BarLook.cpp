/*
 * Builds the object tree of a bar, chooses a hue index for each bar of a level, and paints a built
 * bar from its index. AssignHues works only on positions and sizes, and its result feeds Paint,
 * where -1 stands for the red bar. Paint finds the parts by the names MakeTemplate gave them, so
 * the names "Body", "Mark" and "Shadow" must agree in both. It also reads the bar's barSize,
 * isRedBar and isHorizontal, which therefore have to be set before it runs.
 */
#include "puzzle/BarLook.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "localisation/ColorsPreset.h"
#include "puzzle/Bar.h"
#include "puzzle/BarHitArea.h"

using engine::Image;
using engine::SceneObject;
using engine::Vec2;
using MultiLanguage::ColorName;
using MultiLanguage::ColorShade;

namespace {

// Hues and their marks, in the order the first bars of a level take them.
constexpr std::array<ColorName, BarLook::HUE_COUNT> kHues = {
    ColorName::Green, ColorName::Blue,       ColorName::Yellow, ColorName::Purple,
    ColorName::Pink,  ColorName::Aquamarine, ColorName::Lime,   ColorName::Violet,
};
// Paired with kHues by index: entry 3 gives Purple the stripes. Reordering one list alone changes
// the pairs, and Paint compares against the name "mark_stripes" to decide on a rotation.
constexpr std::array<std::string_view, BarLook::HUE_COUNT> kMarks = {
    "mark_ring",   "mark_dot",      "mark_plus",    "mark_stripes",
    "mark_square", "mark_triangle", "mark_diamond", "mark_dots2",
};

// Loads a sprite and gives it its nine-slice borders when no border file does.
std::shared_ptr<engine::Sprite> SlicedSprite(std::string_view path, engine::SpriteBorder border) {
    auto sprite = engine::Sprite::Load(path);
    // Borders the sprite already has win over the ones passed in; a sprite that failed to load is
    // handed on as null.
    if (sprite && !sprite->border().Any()) sprite->SetBorder(border);
    return sprite;
}

Image* AddImage(SceneObject& object, std::shared_ptr<engine::Sprite> sprite, Image::Type type) {
    Image* image = object.AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = type;
    // Decorations take no pointer hits, which leaves the bar's BarHitArea as the target.
    image->raycastTarget = false;
    return image;
}

// On these hues Paint uses translucent white for the mark. Of the palette in kHues only Purple is
// affected.
bool DarkHue(ColorName name) {
    return name == ColorName::Purple || name == ColorName::Ocean || name == ColorName::Brown;
}

}  // namespace

const std::array<ColorName, BarLook::HUE_COUNT>& BarLook::Hues() {
    return kHues;
}

// Indices past the palette wrap round: 9 gives entry 1, "mark_dot". Negative ones are not meant to
// get here; Paint turns them away earlier.
std::string_view BarLook::MarkOf(int hue) {
    return kMarks[static_cast<std::size_t>(hue) % kMarks.size()];
}

engine::Color BarLook::Colour(ColorName name, ColorShade shade) {
    return MultiLanguage::ColorsPreset::GetColorByNameShade(name, shade);
}

// Everything visible hangs below "Visual", so it can ease and lift as one while the root's
// rectangle stays on its cells. A miniature gets no shadow, highlight or mark, and Bar and Paint
// accept their absence.
std::shared_ptr<SceneObject> BarLook::MakeTemplate(Kind kind, bool red) {
    const bool board = kind == Kind::Board;
    const float cell = board ? BOARD_CELL : MINI_CELL;
    auto root = std::make_shared<SceneObject>(red ? "RedBar" : "Bar");
    root->Rect().Place({0, 0}, {cell, cell});
    Bar* bar = root->AddComponent<Bar>();
    root->AddComponent<BarHitArea>();

    SceneObject* visual = SceneObject::Create("Visual", root.get());
    visual->Rect().Place({0.5f, 0.5f}, {cell, cell});
    bar->visual = visual;

    if (board) {
        SceneObject* shadow = SceneObject::Create("Shadow", visual);
        shadow->Rect().Stretch(-16, -22, -16, -10);
        bar->liftShadow = AddImage(*shadow, SlicedSprite("Sprites/Bars/bar_shadow_lift", {52, 52, 52, 52}),
                                   Image::Type::Sliced);
        // Matches a fresh bar's lift of 0; ApplyLift writes this alpha from then on.
        bar->liftShadow->color.a = 0;

        SceneObject* highlight = SceneObject::Create("Highlight", visual);
        // The body's own shape, 5 units larger on each side, so what shows around the body forms
        // the outline.
        highlight->Rect().Stretch(-5, -5, -5, -5);
        bar->highlight =
            AddImage(*highlight, SlicedSprite("Sprites/Bars/bar", {36, 36, 36, 36}), Image::Type::Sliced);
        bar->highlight->color = engine::Color(1, 1, 1, 0.95f);
        highlight->SetActive(false);
    }

    SceneObject* body = SceneObject::Create("Body", visual);
    body->Rect().Stretch();
    // Miniatures share one picture for both kinds of bar; the red one gets its colour in Paint.
    const char* bodySprite =
        board ? (red ? "Sprites/Bars/bar_red" : "Sprites/Bars/bar") : "Sprites/Bars/bar_mini";
    const float border = board ? 36.0f : 6.0f;
    AddImage(*body, SlicedSprite(bodySprite, {border, border, border, border}), Image::Type::Sliced);

    if (board) {
        SceneObject* mark = SceneObject::Create("Mark", body);
        mark->Rect().Place({0.5f, 0.5f}, {MARK_SIZE, MARK_SIZE});
        // Other bars' marks have no sprite until Paint knows the hue, so they start hidden below.
        Image* image = AddImage(*mark, red ? engine::Sprite::Load("Sprites/Bars/Marks/mark_arrow") : nullptr,
                                Image::Type::Simple);
        image->preserveAspect = true;
        if (!red) mark->SetActive(false);  // set per bar by Paint
    }
    return root;
}

void BarLook::Paint(Bar& bar, int hue, Kind kind) {
    if (!bar.visual) return;
    SceneObject* body = bar.visual->Find("Body");
    Image* bodyImage = body ? body->GetComponent<Image>() : nullptr;
    SceneObject* mark = body ? body->Find("Mark") : nullptr;
    Image* markImage = mark ? mark->GetComponent<Image>() : nullptr;
    // Decorations keep their proportion to the cell (40 on a 96 cell, 30 on 72).
    const float k = bar.barSize / (kind == Kind::Board ? BOARD_CELL : MINI_CELL);
    if (mark) mark->Rect().SetSizeDelta(Vec2{MARK_SIZE, MARK_SIZE} * k);
    if (SceneObject* shadow = bar.visual->Find("Shadow"))
        shadow->Rect().Stretch(-16 * k, -22 * k, -16 * k, -10 * k);

    // A negative hue is painted like the red bar, which fits the -1 that AssignHues leaves for it.
    if (bar.isRedBar || hue < 0) {
        // The board's red bar has a picture of its own, and white leaves its colours unchanged;
        // the shared miniature picture needs the tint.
        if (bodyImage)
            bodyImage->color =
                kind == Kind::Mini ? Colour(ColorName::Red, ColorShade::Normal) : engine::Color::White();
        if (markImage) {
            markImage->sprite = engine::Sprite::Load("Sprites/Bars/Marks/mark_arrow");
            markImage->color = engine::Color::White();
            mark->Rect().SetRotation(0.0f);                 // always towards the gate
            mark->SetActive(markImage->sprite != nullptr);  // no square in place of a missing mark
        }
        return;
    }
    const ColorName name = kHues[static_cast<std::size_t>(hue) % kHues.size()];
    if (bodyImage) bodyImage->color = Colour(name, ColorShade::Normal);
    if (markImage) {
        markImage->sprite =
            engine::Sprite::Load(std::string("Sprites/Bars/Marks/") + std::string(MarkOf(hue)));
        markImage->color = DarkHue(name) ? engine::Color(1, 1, 1, 0.6f) : Colour(name, ColorShade::Dark);
        // The grip lines run across the bar.
        const bool stripes = MarkOf(hue) == "mark_stripes";
        // Written for every mark, not just stripes, so that repainting a bar with another hue
        // clears an earlier quarter turn.
        mark->Rect().SetRotation(stripes && !bar.isHorizontal ? 90.0f : 0.0f);
        mark->SetActive(markImage->sprite != nullptr);
    }
}

// A 2 x 1 bar at (0, 0) ends at (2, 1), so it touches a bar at (2, 1) by the corner but not one at
// (3, 0).
bool BarLook::Touch(const BarState& a, const BarState& b) {
    // Closed intervals: sharing a side or only a corner counts.
    const float ax1 = a.pos.x + static_cast<float>(a.sizeH), ay1 = a.pos.y + static_cast<float>(a.sizeV);
    const float bx1 = b.pos.x + static_cast<float>(b.sizeH), by1 = b.pos.y + static_cast<float>(b.sizeV);
    return a.pos.x <= bx1 && b.pos.x <= ax1 && a.pos.y <= by1 && b.pos.y <= ay1;
}

// Greedy and in list order: a hue once given is not revised, so the same bars in another order may
// be coloured differently. Entries of the result line up with `bars`, whose pointers must not be
// null.
std::vector<int> BarLook::AssignHues(const std::vector<const BarState*>& bars) {
    std::vector<int> hues(bars.size(), -1);
    std::array<int, HUE_COUNT> uses{};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]->isRedBar) continue;
        std::array<bool, HUE_COUNT> taken{};
        // Earlier bars are enough, since later ones have no hue yet and will check against this
        // one in their turn. The red bar's -1 blocks nothing.
        for (std::size_t j = 0; j < i; ++j)
            if (hues[j] >= 0 && Touch(*bars[i], *bars[j])) taken[static_cast<std::size_t>(hues[j])] = true;
        // With all eight hues around it the bar cannot avoid a repeat; the ban is then lifted and
        // the least used hue wins.
        const bool allTaken = std::all_of(taken.begin(), taken.end(), [](bool t) { return t; });
        int best = -1;
        for (int h = 0; h < HUE_COUNT; ++h) {
            if (!allTaken && taken[static_cast<std::size_t>(h)]) continue;
            // The strict comparison gives ties to the lower index. The first bar takes hue 0; the
            // second takes hue 1 even when the two do not touch, because hue 0 has been used once.
            if (best < 0 || uses[static_cast<std::size_t>(h)] < uses[static_cast<std::size_t>(best)])
                best = h;
        }
        // `best` is a real index by now: either some hue was free, or the ban was lifted for all
        // of them.
        hues[i] = best;
        ++uses[static_cast<std::size_t>(best)];
    }
    return hues;
}
