/*
 * Builds one scrolling page of samples under a canvas, so that the UI's drawing, text, clipping
 * and input can be looked at and tried by hand. BuildGallery makes the canvas, a masked viewport
 * and a tall content object, then calls one function per section with a fixed distance from the
 * top of the page. Those functions place their samples with Box inside the panel that Section
 * returns. Positions are settled while building, except where text has to be measured first:
 * TextStack and QuadIcons finish those in LateUpdate. The tap counter outlives the building, held
 * by its click handler.
 */
#include "app/Gallery.h"

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {
using engine::Color;
using engine::FontStyle;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

constexpr float kWidth = 720;
constexpr float kMargin = 32;
// Must reach past the last section, or its end cannot be scrolled into view: Widgets starts at
// 2880, its panel at 2932, and with a height of 200 it ends at 3132, which leaves 28 below it.
constexpr float kContentHeight = 3160;

const Color kPanel = *Color::FromHex("#24496A");
const Color kSecondary = *Color::FromHex("#CFE3F2");
const Color kInk = *Color::FromHex("#17324A");

// Callers pass literals that are known to parse, since the result is dereferenced straight away.
Color Palette(const char* hex) {
    return *Color::FromHex(hex);
}

// Stacks the texts below it top to bottom at their preferred heights, once the fonts
// are there to measure them (so the gallery can be built before the backend starts).
class TextStack : public engine::Cloneable<TextStack> {
public:
    // The space after each text. The first text starts 18 below the top whatever the gap is.
    float gap = 12;
    TextStack() { WantsLateUpdate(); }

protected:
    // Sets the height and y of its direct children that have a Text, and keeps the x and width
    // they were built with. With a gap of 14 and heights of 60 and 30 the tops are 18, 92 and then
    // 136 for the next one.
    void LateUpdate() override {
        float top = 18;
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            SceneObject* child = Object().Child(i);
            auto* t = child->GetComponent<Text>();
            // A child without a Text is left where it is and takes no room in the stack.
            if (!t) continue;
            const float h = t->PreferredHeight();
            child->Rect().SetSizeDelta({child->Rect().sizeDelta().x, h});
            // Box anchors a child at the parent's top with y upwards, so a distance down the page
            // is a negative position.
            child->Rect().SetAnchoredPosition({child->Rect().anchoredPosition().x, -top});
            top += h + gap;
        }
    }
};

// Lays icons over the quads of a text, from its mesh, as rich texts with icons do: a
// quad is drawn at the '<' of its tag, so character k's vertices 4k..4k+3 are its box.
class QuadIcons : public engine::Cloneable<QuadIcons> {
public:
    QuadIcons() { WantsLateUpdate(); }

protected:
    // Pairs the n-th "<quad" in the text with the n-th child, so the children must be added in the
    // order of their tags. Children beyond the last tag keep the place they had, and tags beyond
    // the last child get no icon.
    void LateUpdate() override {
        auto* text = Object().GetComponent<Text>();
        if (!text) return;
        const engine::TextMesh& mesh = text->Mesh();
        // Decoded first because the mesh counts characters, not bytes: any multi-byte character
        // before a tag would otherwise shift the index.
        const std::u32string chars = engine::TextMarkup::DecodeUtf8(text->text());
        std::size_t icon = 0;
        for (std::size_t pos = chars.find(U"<quad");
             pos != std::u32string::npos && icon < Object().ChildCount();
             pos = chars.find(U"<quad", pos + 1), ++icon) {
            // A mesh that ends before this character has no box to read, and later tags lie
            // further on still, so the loop can stop here.
            if (pos * 4 + 3 >= mesh.vertices.size()) break;
            // The first and third of the four vertices are opposite corners, top-left and
            // bottom-right. With y upwards, corners (10, 40) and (42, 8) give a size of 32 x 32
            // and a centre of (26, 24).
            const Vec2 tl = mesh.vertices[pos * 4].position, br = mesh.vertices[pos * 4 + 2].position;
            // Anchored at the text's pivot, so mesh coordinates are anchored positions.
            Object().Child(icon)->Rect().Place(Rect().pivot(), {br.x - tl.x, tl.y - br.y},
                                               {(tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f});
        }
    }
};

// A child placed from its parent's top-left corner, y downwards (how a page is read).
SceneObject* Box(SceneObject* parent, const std::string& name, float x, float y, float w, float h) {
    // Anchor and pivot are both the top-left corner, so x and y name the child's own top-left
    // corner. A box at 28, 176 of 96 x 76 covers 28 to 124 across and 176 to 252 down its parent.
    SceneObject* o = SceneObject::Create(name, parent);
    o->Rect().Place({0, 1}, {w, h}, {x, -y}, {0, 1});
    return o;
}

// The border given here is a fallback: one that the loaded sprite already has wins. A sprite that
// did not load is returned as null, which AddImage accepts.
std::shared_ptr<engine::Sprite> Sprite(const char* path, engine::SpriteBorder border = {}) {
    auto s = engine::Sprite::Load(path);
    if (s && border.Any() && !s->border().Any()) s->SetBorder(border);
    return s;
}

// The image goes on the object itself, not on a child, and so fills that object's rect. The sprite
// may be null, as for the plain coloured bars and cells below.
Image* AddImage(SceneObject* o, std::shared_ptr<engine::Sprite> sprite, Color color = Color::White()) {
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

// Texts in the gallery get an object of their own, apart from any image behind them, so a text can
// be inset from its background.
Text* AddText(SceneObject* o, const std::string& text, int size, Color color = Color::White(),
              TextAnchor anchor = TextAnchor::UpperLeft, FontStyle style = FontStyle::Normal) {
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->color = color;
    t->SetAlignment(anchor);
    t->SetFontStyle(style);
    return t;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float x, float y, float w,
            float h, int size = 22, Color color = kSecondary, TextAnchor anchor = TextAnchor::UpperLeft) {
    return AddText(Box(parent, name, x, y, w, h), text, size, color, anchor);
}

// A section: a bold heading and a panel under it; returns the panel.
SceneObject* Section(SceneObject* content, const std::string& name, const std::string& title, float y,
                     float h) {
    AddText(Box(content, name + "Title", kMargin, y, kWidth - 2 * kMargin, 44), title, 32, Color::White(),
            TextAnchor::MiddleLeft, FontStyle::Bold);
    // The heading takes 44 and the panel starts 52 below y, so a section needs h + 52 in all.
    // Samples are placed relative to this panel, which is 720 - 64 = 656 wide.
    SceneObject* panel = Box(content, name, kMargin, y + 52, kWidth - 2 * kMargin, h);
    auto* bg = AddImage(panel, Sprite("Sprites/Cards/panel", {44, 44, 44, 52}));
    bg->type = Image::Type::Sliced;
    // The backdrop takes no pointer input, so it does not stand in the way of the image on the
    // viewport that takes the page's drags.
    bg->raycastTarget = false;
    return panel;
}

void Images(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Images", "Images: simple, aspect, tint, sliced", y, 300);
    auto settings = Sprite("Sprites/Icons/icon_settings");
    AddImage(Box(p, "Simple", 28, 28, 96, 96), settings);
    Label(p, "SimpleLabel", "simple", 28, 130, 110, 30);
    auto* stretched = AddImage(Box(p, "Stretched", 150, 28, 150, 96), Sprite("Sprites/Items/coin"));
    Label(p, "StretchedLabel", "stretched", 150, 130, 150, 30);
    // The same sprite in a box of the same 150 x 96 as the one before it, so preserveAspect is the
    // one difference to see.
    auto* kept = AddImage(Box(p, "Aspect", 320, 28, 150, 96), Sprite("Sprites/Items/coin"));
    kept->preserveAspect = true;
    Label(p, "AspectLabel", "preserveAspect", 320, 130, 180, 30);
    (void)stretched;
    const char* tints[] = {"#F65937", "#51A2FF", "#20D98E", "#FFD627", "#623FC9"};
    // Three to a row, 50 apart: the fifth tint (i = 4) lands in column 1 of row 1, at 550, 78.
    for (int i = 0; i < 5; ++i)
        AddImage(Box(p, "Tint" + std::to_string(i), 500 + (i % 3) * 50, 28 + (i / 3) * 50, 44, 44),
                 Sprite("Sprites/Items/star"), Palette(tints[i]));
    Label(p, "TintLabel", "tints", 500, 130, 140, 30);
    AddImage(Box(p, "Plain", 28, 176, 96, 76), nullptr, Palette("#2FD3C8"));
    Label(p, "PlainLabel", "no sprite", 28, 256, 110, 24, 18);
    // The two pills below share this border at different sizes, which shows the ends keeping their
    // shape while the middle stretches.
    const engine::SpriteBorder pill{64, 0, 64, 0};
    auto* small = AddImage(Box(p, "SlicedSmall", 150, 176, 140, 64),
                           Sprite("Sprites/Buttons/button_pill", pill), Palette("#20D98E"));
    small->type = Image::Type::Sliced;
    auto* wide = AddImage(Box(p, "SlicedWide", 310, 176, 318, 96),
                          Sprite("Sprites/Buttons/button_pill", pill), Palette("#51A2FF"));
    wide->type = Image::Type::Sliced;
    // Goes up to the panel and finds the pill again by name, so the caption becomes the pill's
    // child. It is 80 high from the top of a 96 high pill, which puts its centre 8 above the
    // pill's.
    AddText(Box(wide->Object().Parent()->Find("SlicedWide"), "Caption", 0, 0, 318, 80), "Nine-slice", 34,
            kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    Label(p, "SlicedLabel", "sliced pills", 150, 246, 140, 30, 18);
}

void Fills(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Fills", "Filled: radial, horizontal, vertical", y, 250);
    auto ring = Sprite("Sprites/Cards/ring");
    struct Radial {
        float amount;
        int origin;
        bool clockwise;
        const char* label;
        const char* hex;
    };
    // The origin is the edge the fill starts from, as the labels say: 2 is the top, 0 the bottom
    // and 3 the left.
    const Radial radials[] = {{0.25f, 2, true, "25% top cw", "#F65937"},
                              {0.6f, 0, true, "60% bottom cw", "#FFD627"},
                              {0.85f, 3, false, "85% left ccw", "#20D98E"}};
    for (int i = 0; i < 3; ++i) {
        const float x = 24 + i * 150.0f;
        AddImage(Box(p, "Track" + std::to_string(i), x, 28, 120, 120), ring, Palette("#193650"));
        // Same box as the track and added after it, so the track shows through where the ring is
        // not filled.
        auto* f =
            AddImage(Box(p, "Radial" + std::to_string(i), x, 28, 120, 120), ring, Palette(radials[i].hex));
        f->type = Image::Type::Filled;
        f->fillMethod = Image::FillMethod::Radial360;
        f->fillAmount = radials[i].amount;
        f->fillOrigin = radials[i].origin;
        f->fillClockwise = radials[i].clockwise;
        Label(p, "RadialLabel" + std::to_string(i), radials[i].label, x - 10, 156, 150, 30, 18, kSecondary,
              TextAnchor::UpperCenter);
    }
    AddImage(Box(p, "BarTrack", 470, 40, 170, 36), nullptr, Palette("#193650"));
    auto* h = AddImage(Box(p, "Horizontal", 470, 40, 170, 36), nullptr, Palette("#51A2FF"));
    h->type = Image::Type::Filled;
    h->fillMethod = Image::FillMethod::Horizontal;
    // 0.6 of a bar 170 wide fills 102; the column's 0.4 of 100 below fills 40.
    h->fillAmount = 0.6f;
    Label(p, "HorizontalLabel", "horizontal 60%", 470, 80, 170, 30, 20);
    AddImage(Box(p, "ColumnTrack", 470, 120, 36, 100), nullptr, Palette("#193650"));
    auto* v = AddImage(Box(p, "Vertical", 470, 120, 36, 100), Sprite("Sprites/Bars/bar", {36, 36, 36, 36}),
                       Palette("#B065E8"));
    v->type = Image::Type::Filled;
    v->fillMethod = Image::FillMethod::Vertical;
    v->fillAmount = 0.4f;
    Label(p, "VerticalLabel", "vertical 40%", 516, 170, 130, 30, 20);
}

void Alignment(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Alignment", "Text: alignment, best fit, cut-off", y, 330);
    // Must stay in the order of TextAnchor's values, because the loop casts the index to the enum.
    // Otherwise a cell would show one name and use another alignment.
    const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i) {
        // Index 5, MiddleRight, is column 2 of row 1, so its cell is at 296, 120. The grid ends at
        // 424, before the column of larger boxes at 440, which shares its row step of 96.
        SceneObject* cell = Box(p, names[i], 24 + (i % 3) * 136.0f, 24 + (i / 3) * 96.0f, 128, 88);
        AddImage(cell, nullptr, Palette("#193650"));
        SceneObject* label = Box(cell, "Label", 6, 6, 116, 76);
        AddText(label, names[i], 16, Color::White(), static_cast<TextAnchor>(i));
    }
    SceneObject* fitBox = Box(p, "BestFit", 440, 24, 192, 88);
    AddImage(fitBox, nullptr, Palette("#193650"));
    auto* fit = AddText(Box(fitBox, "Label", 6, 6, 180, 76), "Best fit shrinks this to fit", 40,
                        Palette("#FFD627"), TextAnchor::MiddleCenter);
    // The text asks for size 40 but may go down to 10 until it fits the 180 x 76 label.
    fit->SetBestFit(true, 10, 40);
    SceneObject* cutBox = Box(p, "Truncate", 440, 120, 192, 88);
    AddImage(cutBox, nullptr, Palette("#193650"));
    AddText(Box(cutBox, "Label", 6, 6, 180, 76),
            "Vertical truncate: lines that do not fit are cut, never drawn outside", 22, kSecondary);
    SceneObject* lsBox = Box(p, "Spacing", 440, 216, 192, 88);
    AddImage(lsBox, nullptr, Palette("#193650"));
    auto* ls =
        AddText(Box(lsBox, "Label", 6, 6, 180, 76), "Line spacing 0.8 keeps lines close", 22, kSecondary);
    ls->SetLineSpacing(0.8f);
}

void Wrapping(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Wrapping", "Wrapping in six scripts", y, 660);
    struct Sample {
        const char* name;
        const char* text;
    };
    // The Latin text ends in a run of letters without a space, and the Chinese and Japanese ones
    // have no spaces at all, so these cannot be wrapped at spaces alone.
    const Sample samples[] = {
        {"Latin",
         "Slide the bars until the red one can leave through the gate. Every slide of one bar, "
         "any distance, counts as one move; extraordinarilylongwordsbreakbetweenletters."},
        {"Chinese",
         "滑动木块，让红色木块从出口离开。每次移动一个木块，无论距离多远，都算一步。"
         "用最少的步数过关，就能获得三颗星！"},
        {"Japanese",
         "ブロックをスライドして、赤いブロックを出口から出してください。「最短手数」で三つ星です。"},
        {"Cyrillic", "Сдвигайте бруски, пока красный не выйдет через ворота. Каждый сдвиг — один ход."},
        {"Vietnamese", "Trượt các thanh cho đến khi thanh đỏ ra khỏi cổng. Mỗi lần trượt là một nước đi."},
        {"Korean", "막대를 밀어서 빨간 막대가 출구로 나가게 하세요. 한 번 미는 것이 한 수입니다."},
    };
    SceneObject* texts = Box(p, "Texts", 140, 0, 490, 500);
    texts->AddComponent<TextStack>()->gap = 14;
    for (const Sample& s : samples) {
        // The height of 30 and the y of 0 are placeholders that TextStack replaces. The script's
        // name is a child of this object and not of the stack, so it moves along with the text
        // without being stacked itself.
        SceneObject* o = Box(texts, s.name, 0, 0, 490, 30);
        AddText(o, s.text, 24, Color::White());
        // The script's name, beside its text.
        Label(o, "Script", s.name, -120, 2, 112, 30, 18, Palette("#FFD627"));
    }
}

void RichText(SceneObject* content, float y) {
    SceneObject* p = Section(content, "RichText", "Rich text tags and quads", y, 470);
    // The line with the quads must stay last, since the icons are attached to whichever line the
    // loop made last. The loop's count of 6 has to follow any change here.
    const char* lines[] = {
        "<color=#F65937>#RRGGBB red</color>, <color=#51A2FF80>#RRGGBBAA blue at half alpha</color>",
        "Names: <color=red>red</color> <color=blue>blue</color> <color=green>green</color> "
        "<color=yellow>yellow</color> <color=orange>orange</color> <color=purple>purple</color> "
        "<color=brown>brown</color> <color=grey>grey</color> <color=white>white</color>",
        "<b>bold</b>, <i>italic</i>, <b><i>both</i></b>, <size=40>size 40</size>, <size=16>size 16</size>",
        "Nested: <color=yellow>yellow <b>bold <color=#20D98E>green</color> still bold</b> yellow</color>",
        "Unknown tags stay text: <wobble>, <color=nope>, an unclosed <b> and a stray </i>.",
        "A quad <quad name=coin size=32 width=1 /> holds room for an icon; so does this wide one "
        "<quad name=star size=32 width=2 /> here.",
    };
    SceneObject* stack = Box(p, "Lines", 20, 0, 616, 420);
    stack->AddComponent<TextStack>();
    SceneObject* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        last = Box(stack, "Line" + std::to_string(i), 0, 0, 616, 30);
        AddText(last, lines[i], 24, Color::White());
    }
    last->AddComponent<QuadIcons>();
    // Coin first, then star, to match the tags in the line. Neither gets a size or position here,
    // because QuadIcons sets both from the mesh.
    auto* coin = AddImage(SceneObject::Create("IconCoin", last), Sprite("Sprites/Items/coin"));
    coin->preserveAspect = true;
    auto* star =
        AddImage(SceneObject::Create("IconStar", last), Sprite("Sprites/Items/star"), Palette("#FFD627"));
    // The star's quad is twice as wide as the coin's; without this the star would be stretched
    // across it.
    star->preserveAspect = true;
}

void Clipping(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Clipping", "Clipping and group alpha", y, 300);
    SceneObject* mask = Box(p, "Mask", 24, 28, 280, 150);
    AddImage(mask, nullptr, Palette("#193650"));
    mask->AddComponent<engine::RectMask>();
    // Runs from -40 to 200 across and 40 to 280 down in a mask of 280 x 150, so it is cut at the
    // left and bottom. The text after it passes the top, right and bottom.
    auto* big =
        AddImage(Box(mask, "Oversized", -40, 40, 240, 240), Sprite("Sprites/Items/Packages/package_easy"));
    big->preserveAspect = true;
    AddText(Box(mask, "Long", 150, -10, 300, 200),
            "This text runs past the mask and is cut at its edges on every side.", 26, Palette("#FFD627"));
    // Lies wholly inside the outer mask, at 170 to 260 across and 90 to 140 down, so the cuts seen
    // on the star are those of the inner mask.
    SceneObject* inner = Box(mask, "Inner", 170, 90, 90, 50);
    inner->AddComponent<engine::RectMask>();
    AddImage(Box(inner, "Star", -30, -30, 120, 120), Sprite("Sprites/Items/star"), Palette("#F65937"));
    Label(p, "MaskLabel", "RectMask, with a nested mask (red star)", 24, 186, 300, 60, 18);

    const float alphas[] = {1.0f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        SceneObject* g = Box(p, "Group" + std::to_string(i), 330 + i * 102.0f, 28, 94, 150);
        // Set on the card's own object, so the icon and the percentage, which are its children,
        // fade with it.
        g->AddComponent<engine::CanvasGroup>()->alpha = alphas[i];
        auto* card = AddImage(g, Sprite("Sprites/Cards/card", {44, 44, 44, 52}), Palette("#FF6FAE"));
        card->type = Image::Type::Sliced;
        AddImage(Box(g, "Icon", 19, 20, 56, 56), Sprite("Sprites/Icons/icon_heart"));
        // The cast cuts off decimals and does not round; these three alphas come out as 100, 60
        // and 30.
        AddText(Box(g, "Alpha", 0, 90, 94, 40), std::to_string(static_cast<int>(alphas[i] * 100)) + "%", 26,
                kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    }
    Label(p, "GroupLabel", "CanvasGroup alpha on a whole card", 330, 186, 300, 60, 18);
}

// Live widgets: a button that counts its clicks, a toggle group, a scroll view over a
// list, a looping animator and a tween, so a player of the gallery can try each.
void Widgets(SceneObject* content, float y) {
    SceneObject* p = Section(content, "Widgets", "Widgets and motion", y, 200);

    SceneObject* button = Box(p, "GalleryButton", 24, 28, 220, 80);
    auto* pill = AddImage(button, Sprite("Sprites/Buttons/button_pill", {64, 0, 64, 0}), Palette("#20D98E"));
    pill->type = Image::Type::Sliced;
    auto* caption = AddText(Box(button, "Caption", 0, 0, 220, 80), "Tapped 0", 30, kInk,
                            TextAnchor::MiddleCenter, FontStyle::Bold);
    // The caption covers the whole button and lies on top of it, so it must let the pointer
    // through to the button.
    caption->raycastTarget = false;
    auto* b = button->AddComponent<engine::Button>();
    // Shared and on the heap because the handler goes on using it after this function returns. It
    // is raised before it is shown, so the first tap reads "Tapped 1".
    auto clicks = std::make_shared<int>(0);
    b->onClick.Add(b, [caption, clicks] { caption->SetText("Tapped " + std::to_string(++*clicks)); });

    auto* group = p->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        SceneObject* t = Box(p, "Toggle" + std::to_string(i), 268 + i * 64.0f, 36, 56, 56);
        AddImage(t, Sprite("Sprites/Items/star_empty"));
        auto* on = AddImage(Box(t, "On", 0, 0, 56, 56), Sprite("Sprites/Items/star_full"));
        on->raycastTarget = false;
        auto* toggle = t->AddComponent<engine::Toggle>();
        // The full star covers the empty one exactly, and as the toggle's graphic it is what tells
        // on from off. Graphic and group are set before the state, so that SetIsOn finds both in
        // place.
        toggle->graphic = on;
        toggle->SetGroup(group);
        toggle->SetIsOn(i == 0);
    }
    Label(p, "ToggleLabel", "toggle group", 268, 100, 200, 30, 18);

    SceneObject* view = Box(p, "ScrollView", 470, 20, 160, 160);
    AddImage(view, nullptr, Palette("#193650"));
    view->AddComponent<engine::RectMask>();
    // Twelve rows of 44 make 528 in a view of 160, which leaves 368 to scroll.
    SceneObject* list = Box(view, "List", 0, 0, 160, 12 * 44.0f);
    for (int i = 0; i < 12; ++i)
        Label(list, "Row" + std::to_string(i), "Row " + std::to_string(i + 1), 12, 6 + i * 44.0f, 140, 40, 24,
              i % 2 ? kSecondary : Palette("#FFD627"), TextAnchor::MiddleLeft);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    scroll->viewport = view;
    scroll->horizontal = false;

    // Spun and scaled about their centres.
    SceneObject* spinner = Box(p, "Spinner", 40, 124, 56, 56);
    // Replaces the top-left placement from Box with one by the centre, over the same area: 40 + 28
    // = 68 across and 124 + 28 = 152 down. With the corner as pivot the icon would swing around
    // it. The coin below is placed again for the same reason.
    spinner->Rect().Place({0, 1}, {56, 56}, {40 + 28, -(124 + 28)});
    AddImage(spinner, Sprite("Sprites/Icons/icon_settings"), Palette("#FFD627"));
    auto clip = std::make_shared<engine::AnimationClip>("spin", engine::AnimationClip::Wrap::Loop);
    // A whole turn, from 0 to -360 over a time of 2, so the loop's end looks like its start and
    // the spin does not jump.
    clip->SetCurve("", engine::AnimProperty::Rotation, engine::AnimationCurve::Linear(0, 0, 2, -360));
    auto* animator = spinner->AddComponent<engine::Animator>();
    animator->AddState("spin", clip);

    SceneObject* coin = Box(p, "Coin", 120, 128, 48, 48);
    coin->Rect().Place({0, 1}, {48, 48}, {120 + 24, -(128 + 24)});
    AddImage(coin, Sprite("Sprites/Items/coin"));
    // OutBack goes a little past its target before it settles. At 1.25 the coin reaches 30 from
    // its centre at 144, to 174, still clear of the label at 180.
    engine::Tween::ScaleTo(*coin, {1.25f, 1.25f}, 0.6f).SetEase(engine::Ease::OutBack);
    Label(p, "MotionLabel", "animator, tween", 180, 136, 200, 30, 18);
}

}  // namespace

// Adds to the scene it is given and needs no fonts yet, since nothing is measured until the first
// LateUpdate.
void BuildGallery(engine::Scene& scene) {
    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->Rect().Stretch();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    AddImage(canvas, nullptr, *Color::FromHex("#17324A"))->raycastTarget = false;

    SceneObject* viewport = SceneObject::Create("Viewport", canvas);
    viewport->Rect().Stretch();
    viewport->AddComponent<engine::RectMask>();
    SceneObject* content = SceneObject::Create("Content", viewport);
    // Anchored along the viewport's top edge: the width follows the viewport, with a size delta of
    // 0, while the height is fixed. The pivot at the top makes position 0 the start of the page.
    content->Rect().SetAnchors({0, 1}, {1, 1});
    content->Rect().SetPivot({0.5f, 1});
    content->Rect().SetSizeDelta({0, kContentHeight});
    content->Rect().SetAnchoredPosition({0, 0});

    AddText(Box(content, "Title", 0, 24, kWidth, 80), "Gallery", 60, Color::White(), TextAnchor::MiddleCenter,
            FontStyle::Bold);
    Label(content, "Subtitle", "Everything the engine draws, on one scrolling page", 0, 104, kWidth, 40, 24,
          kSecondary, TextAnchor::MiddleCenter);
    // A section starts 18 below the panel before it: 150 + 52 + 300 + 18 = 520 for Fills, and so
    // on down to Widgets. A change in one panel's height means moving the starts after it and
    // kContentHeight.
    Images(content, 150);
    Fills(content, 520);
    Alignment(content, 840);
    Wrapping(content, 1240);
    RichText(content, 1970);
    Clipping(content, 2510);
    // The page scrolls under a finger or the mouse; an invisible image takes the drags.
    AddImage(viewport, nullptr, Color::Clear());
    // The image sits on the content's parent, so buttons and toggles on the page lie above it and
    // still get their taps. In a viewport 1280 high the page has 3160 - 1280 = 1880 to scroll.
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    Widgets(content, 2880);
    (void)kPanel;
}
