/*
 * Makes the shared interface pieces by stacking small steps: Place() creates a child with its
 * rect, AddImage() or AddText() puts a graphic on it, and the button builders add a Button and,
 * where the click changes the state, a ChangeStateButton. Nothing is remembered between calls, and
 * Place() does not look for an existing child, so building the same piece twice gives two of them.
 */
#include "scene/SceneKit.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradient.h"
#include "flow/ChangeStateButton.h"
#include "localisation/ColorsPreset.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/CoinsDisplayer.h"

namespace SceneKit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

Color Background() {
    return Color::FromBytes(0x17, 0x32, 0x4A);
}
Color BackgroundBottom() {
    return Color::FromBytes(0x0F, 0x22, 0x33);
}
Color PanelBlue() {
    return Color::FromBytes(0x24, 0x49, 0x6A);
}
Color Tray() {
    return Color::FromBytes(0x0B, 0x1A, 0x27);
}
// The same bytes as Background(), but written out separately: a change to one does not reach the
// other.
Color Ink() {
    return Color::FromBytes(0x17, 0x32, 0x4A);
}
Color Secondary() {
    return Color::FromBytes(0xCF, 0xE3, 0xF2);
}
Color White() {
    return Color::White();
}

Color PaletteColor(ColorName name, ColorShade shade) {
    return MultiLanguage::ColorsPreset::GetColorByNameShade(name, shade);
}

// The position is that of the pivot, not of a corner. With anchor {0.5, 1}, size {600, 200} and
// position {0, -120}, the default middle pivot puts the top edge 20 below the parent's top and the
// bottom edge 220 below it.
SceneObject* Place(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position,
                   Vec2 pivot) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().Place(anchor, size, position, pivot);
    return o;
}

// Matches the whole path exactly, and any other path gets zero borders. A new sprite drawn sliced
// needs an entry here unless it brings its own border, or its corners stretch with the rest.
engine::SpriteBorder BorderOf(std::string_view sprite) {
    if (sprite == "Sprites/Cards/panel" || sprite == "Sprites/Cards/card")
        return {.left = 44, .bottom = 52, .right = 44, .top = 44};
    // No top or bottom border: the pill stretches as a whole in height, while its round ends are
    // kept apart from the middle in width.
    if (sprite == "Sprites/Buttons/button_pill") return {.left = 64, .bottom = 0, .right = 64, .top = 0};
    if (sprite == "Sprites/Buttons/button_square") return {.left = 40, .bottom = 44, .right = 40, .top = 40};
    return {};
}

engine::Image* AddImage(SceneObject* o, const char* sprite, Color color, bool sliced) {
    auto* image = o->AddComponent<engine::Image>();
    if (sprite) image->sprite = engine::Sprite::Load(sprite);
    image->color = color;
    if (sliced) {
        image->type = engine::Image::Type::Sliced;
        // A border that came with the sprite wins over the table. The sprite is tested first
        // because a null path leaves it null, and BorderOf() must not be given a null string.
        if (image->sprite && !image->sprite->border().Any()) image->sprite->SetBorder(BorderOf(sprite));
    }
    return image;
}

engine::VerticalGradient* AddBackdrop(SceneObject* o) {
    auto* gradient = o->AddComponent<engine::VerticalGradient>();
    gradient->top = Background();
    gradient->bottom = BackgroundBottom();
    gradient->raycastTarget = false;
    return gradient;
}

engine::Image* AddIcon(SceneObject* parent, const std::string& name, const char* sprite, Vec2 size,
                       Vec2 position, Color color, Vec2 anchor) {
    engine::Image* image = AddImage(Place(parent, name, anchor, size, position), sprite, color);
    image->raycastTarget = false;
    // Makes `size` a box the icon fits inside, so a sprite that is not square is not distorted.
    image->preserveAspect = true;
    return image;
}

MultiLanguage::MultiLanguageText* AddText(SceneObject* o, const std::string& id, int size, Color color,
                                          bool bold, const char* preset) {
    // A null preset is turned into an empty string here, since a std::string must not be made from
    // a null pointer.
    auto* t = o->AddComponent<MultiLanguage::MultiLanguageText>(id, preset ? preset : "");
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
    t->raycastTarget = false;
    return t;
}

// Borrows all its styling from AddText(), always in bold, and then writes the text itself.
MultiLanguage::MultiLanguageText* AddLabel(SceneObject* o, const std::string& text, int size, Color color,
                                           const char* preset) {
    auto* t = AddText(o, "", size, color, true, preset);
    t->SetText(text);
    return t;
}

// Mind the order: this takes the largest size first, SetBestFit() the smallest. Overflow stops the
// text from wrapping, so a long caption has to shrink instead of breaking into a second line.
void FitOneLine(engine::Text* text, int maxSize, int minSize) {
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetBestFit(true, minSize, maxSize);
}

UITemplate::ChangeStateButton* AddStateButton(SceneObject* o, UITemplate::GameState next, bool back) {
    // Pills and round buttons already have a Button with perhaps its own click handlers, so one is
    // added just where there is none.
    if (!o->GetComponent<engine::Button>()) o->AddComponent<engine::Button>();
    auto* change = o->AddComponent<UITemplate::ChangeStateButton>();
    change->_nextState = next;
    change->_toLastState = back;
    return change;
}

SceneObject* PillButton(SceneObject* parent, const std::string& name, const std::string& captionId,
                        Color tint, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject* button = Place(parent, name, anchor, size, position);
    AddImage(button, "Sprites/Buttons/button_pill", tint, true);
    button->AddComponent<engine::Button>();
    // The pill's face sits above its lip: the caption centres 8 units above the middle
    // (at the reference height), clear of the rounded ends.
    const float lift = 8 * size.y / 128;
    // The caption rect is 28 narrower than the pill at each end. A pill of 440 x 128 gives it 384
    // x 76.8, lifted by 8; one 96 high gets a lift of 6.
    auto* caption = AddText(Place(button, "Caption", {0.5f, 0.5f}, {size.x - 56, size.y * 0.6f}, {0, lift}),
                            captionId, 38, Ink(), true);
    FitOneLine(caption, 38, 22);
    return button;
}

// Falls back to the panel itself when it has no Content. Row 0 is centred 120 below the top and
// row 2 at 420; with pills 128 high, a step of 150 leaves 22 between them.
SceneObject* PillButton(SceneObject* panel, const std::string& name, const std::string& captionId,
                        UITemplate::GameState next, int row, Color tint) {
    SceneObject* content = panel->Find("Content");
    SceneObject* button = PillButton(content ? content : panel, name, captionId, tint, {0.5f, 1},
                                     {0, -120.0f - 150.0f * static_cast<float>(row)});
    AddStateButton(button, next, false);
    return button;
}

namespace {
// The round button's sprite: 112 x 120, a face 104 across with its lip and shadow below.
constexpr float ROUND_SPRITE_WIDTH = 112, ROUND_SPRITE_HEIGHT = 120, ROUND_SPRITE_FACE = 104;
}  // namespace

// Scales the whole sprite so that its face comes out at the wanted width: a face of 104 gives 112
// x 120, and one of 88 about 94.8 x 101.5.
Vec2 RoundButtonSize(float face) {
    const float scale = face / ROUND_SPRITE_FACE;
    return {ROUND_SPRITE_WIDTH * scale, ROUND_SPRITE_HEIGHT * scale};
}

SceneObject* RoundButton(SceneObject* parent, const std::string& name, const char* icon, Color tint,
                         Vec2 anchor, Vec2 position, float face) {
    // The icon is 54% of the sprite's width, centred on the face (9 units above the
    // middle at the sprite's own size).
    const Vec2 size = RoundButtonSize(face);
    const float scale = face / ROUND_SPRITE_FACE;
    SceneObject* button = Place(parent, name, anchor, size, position);
    AddImage(button, "Sprites/Buttons/button_round", tint);
    button->AddComponent<engine::Button>();
    // Size and offset both scale with the face, so the icon stays in the middle of it: at a face
    // of 104 it is about 60.5 square, 9 above the rect's middle.
    AddIcon(button, "Icon", icon, {0.54f * size.x, 0.54f * size.x}, {0, 9 * scale}, White());
    return button;
}

SceneObject* TitleCoins(SceneObject* panel, const std::string& name) {
    if (!panel) return nullptr;
    // The pivot is on the right edge, so the box ends exactly at the margin, 328 right of centre,
    // and grows leftwards. Its middle is 64 below the panel's top, level with BackButton().
    SceneObject* coins = Place(panel, name, FRAME_TOP, {TITLE_COINS, 60},
                               {FRAME_RIGHT - MARGIN, -TITLE_BAR / 2 - 4}, {1, 0.5f});
    AddImage(coins, "Sprites/Cards/panel", White(), true)->raycastTarget = false;
    AddIcon(coins, "Coin", "Sprites/Items/coin", {40, 40}, {10 + 20, 2}, White(), {0, 0.5f});
    // The coin covers 10 to 50 of the box's 132 units and the count 52 to 120, so larger numbers
    // shrink instead of running over the coin.
    SceneObject* count = Place(coins, "Count", {1, 0.5f}, {TITLE_SIDE - 72, 48}, {-12, 2}, {1, 0.5f});
    auto* label = AddLabel(count, "0", 30, White());
    label->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(label, 30, 16);
    count->AddComponent<UITemplate::CoinsDisplayer>();
    return coins;
}

void FitTitle(SceneObject* panel) {
    SceneObject* title = panel ? panel->Find("Title") : nullptr;
    if (!title) return;
    // The same room at both ends, so that the title stays centred on the screen.
    const float side = MARGIN + TITLE_COINS + TITLE_GAP;
    // Each side keeps 32 + 132 + 20 = 184, which leaves the title 352 of the 720 units.
    title->Rect().SetSizeDelta({CANVAS_WIDTH - 2 * side, TITLE_BAR});
    if (auto* text = title->GetComponent<engine::Text>()) FitOneLine(text, 56, 28);
}

void FrameColumn(SceneObject* o, float bottom, float top) {
    o->Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    o->Rect().SetPivot({0.5f, 0.5f});
    // The anchors stretch in height, so the y size is a difference from the parent's height, hence
    // negative. With bottom 142 and top 120 in a parent 1280 high, the column is 1018 high and its
    // centre moves up by 11.
    o->Rect().SetSizeDelta({CANVAS_WIDTH - 2 * MARGIN, -(bottom + top)});
    o->Rect().SetAnchoredPosition({0, (bottom - top) * 0.5f});
}

// The margins come in the order left, bottom, right, top. The scroll rect goes on the viewport,
// and last, because it needs both the viewport and the list.
SceneObject* ScrollList(SceneObject* parent, const std::string& listName, float left, float bottom,
                        float right, float top) {
    SceneObject* viewport = SceneObject::Create("Viewport", parent);
    viewport->Rect().Stretch(left, bottom, right, top);
    viewport->AddComponent<engine::RectMask>();
    // An unseen face, so the wheel and a drag that start between the items, or below the
    // last one, still reach the list instead of passing through it.
    viewport->AddComponent<engine::Image>()->color = engine::Color::Clear();

    SceneObject* list = SceneObject::Create(listName, viewport);
    // Anchored along the viewport's top edge with its pivot there, the list starts at the top and
    // grows downwards as items are added. The zero size delta keeps it as wide as the viewport.
    list->Rect().SetAnchors({0, 1}, {1, 1});
    list->Rect().SetPivot({0.5f, 1});
    list->Rect().SetSizeDelta({0, 0});
    // The list's own height is zero; without this fitter it would not grow with its items, and
    // there would be nothing to scroll.
    list->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::Fit::PreferredSize;

    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    return list;
}

SceneObject* BackButton(SceneObject* panel) {
    // Half the rect's width, not the face's, is added to the margin, so the whole sprite starts at
    // the margin: the centre lies about 280.6 left of the middle.
    SceneObject* button = RoundButton(
        panel, "BackButton", "Sprites/Icons/icon_back", PaletteColor(ColorName::Gray), FRAME_TOP,
        {FRAME_LEFT + MARGIN + RoundButtonSize(BACK_BUTTON).x / 2, -TITLE_BAR / 2 - 4}, BACK_BUTTON);
    AddStateButton(button, UITemplate::GameState::None, true);
    return button;
}

}  // namespace SceneKit
