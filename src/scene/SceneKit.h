#pragma once
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/ui/Sprite.h"
#include "shared/ColorName.h"
#include "shared/ColorShade.h"
#include "shared/GameState.h"

namespace engine {
class Image;
class Text;
class SceneObject;
class VerticalGradient;
}  // namespace engine
namespace MultiLanguage {
class MultiLanguageText;
}
namespace UITemplate {
class ChangeStateButton;
}

// The small pieces every screen builder uses, so all screens share one look: the frame
// measures, the fixed colours of the art direction, placed rects, images (nine-slice
// borders included), captions, pill and round buttons and the title bar's back button.
//
//   using namespace SceneKit;
//   SceneObject* card = Place(content, "Card", {0.5f, 1}, {600, 200}, {0, -120});
//   AddImage(card, "Sprites/Cards/card", PaletteColor(ColorName::Blue), true);
//   FitOneLine(AddText(Place(card, "Caption", {0.5f, 0.5f}, {560, 80}), "New Game", 40, White(), true), 40);
//   PillButton(content, "NewGameButton", "New Game", PaletteColor(ColorName::Green), {0.5f, 0}, {0, 300});
//
// Coordinates are canvas units of the 720 x 1280 reference canvas, y up. Place() puts a
// rect of `size` with its pivot at `position` from the `anchor` point of its parent.
namespace SceneKit {

using MultiLanguage::ColorName;
using MultiLanguage::ColorShade;

inline constexpr float CANVAS_WIDTH = 720;
inline constexpr float CANVAS_HEIGHT = 1280;
inline constexpr float MARGIN = 32;                   // safe margin on every side
inline constexpr float TITLE_BAR = 120;               // height of the title bar at the top
inline constexpr float BANNER_STRIP = 110;            // kept free above the bottom margin for the banner
inline constexpr float ROUND_BUTTON = 104;            // round icon buttons (the face's diameter)
inline constexpr float BACK_BUTTON = 88;              // the title bar's back button (the same)
inline constexpr float TITLE_SIDE = 140;              // room at each end of the title bar (back, coins)
inline constexpr float TITLE_COINS = TITLE_SIDE - 8;  // width of the coin count at the right end
inline constexpr float TITLE_GAP = 20;                // at least this between a title and the coins
// Every screen's frame (the title bar and the content card) keeps the reference width,
// centred: a wider canvas (a desktop window) shows the background at both sides instead of
// stretching the cards across it. The title bar's ends are placed from the panel's top
// centre, FRAME_TOP, at FRAME_LEFT or FRAME_RIGHT plus an inset.
inline constexpr engine::Vec2 FRAME_TOP{0.5f, 1};
inline constexpr float FRAME_LEFT = -CANVAS_WIDTH / 2;
inline constexpr float FRAME_RIGHT = CANVAS_WIDTH / 2;

// The fixed colours of the art direction (everything else comes from the palette).
engine::Color Background();        // #17324A, the top of the canvas's gradient
engine::Color BackgroundBottom();  // #0F2233, its bottom
engine::Color PanelBlue();         // #24496A, panels and cards
engine::Color Tray();              // #0B1A27, the board's tray and the miniatures' trays
engine::Color Ink();               // #17324A, text on light buttons
engine::Color Secondary();         // #CFE3F2, secondary text on dark
engine::Color White();

// A colour of the game's palette.
engine::Color PaletteColor(ColorName name, ColorShade shade = ColorShade::Normal);

// A new child rect of `parent`.
engine::SceneObject* Place(engine::SceneObject* parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 size, engine::Vec2 position = {}, engine::Vec2 pivot = {0.5f, 0.5f});

// Nine-slice borders (left, top, right, bottom in sprite pixels) of the sprites drawn
// sliced, for sprites that come without a border file; none for other sprites.
engine::SpriteBorder BorderOf(std::string_view sprite);
// An image of `sprite` (a resource path, or nullptr for a plain colour) tinted `color`.
engine::Image* AddImage(engine::SceneObject* o, const char* sprite, engine::Color color, bool sliced = false);
// The screen's background over the rect of `o`: the vertical gradient from Background()
// at the top to BackgroundBottom(). Takes no pointer hits.
engine::VerticalGradient* AddBackdrop(engine::SceneObject* o);
// A child image that takes no pointer hits: icons, stars, locks.
engine::Image* AddIcon(engine::SceneObject* parent, const std::string& name, const char* sprite,
                       engine::Vec2 size, engine::Vec2 position, engine::Color color,
                       engine::Vec2 anchor = {0.5f, 0.5f});

// A caption showing the translation of `id` (docs/captions.md) in its style preset's font
// for the current language, following language changes; an id without a translation
// shows as it stands. Centred, no pointer hits. `size` is the size wanted; the preset
// sets the font and, without FitOneLine, the size it gives for the language.
MultiLanguage::MultiLanguageText* AddText(engine::SceneObject* o, const std::string& id, int size,
                                          engine::Color color, bool bold, const char* preset = "Button");
// A text that is not translated (numbers, names), in the preset's font for the current
// language so that it draws in every script.
MultiLanguage::MultiLanguageText* AddLabel(engine::SceneObject* o, const std::string& text, int size,
                                           engine::Color color, const char* preset = "Number");
// Keeps a caption on one line: it shrinks from `maxSize` down to `minSize` until it fits
// its rect, whatever the language makes of it.
void FitOneLine(engine::Text* text, int maxSize, int minSize = 20);

// A ChangeStateButton (and the Button it needs) on `o`: `next`, or back when `back`.
UITemplate::ChangeStateButton* AddStateButton(engine::SceneObject* o, UITemplate::GameState next, bool back);

// A wide pill button with a caption (translate id), tinted; no click action yet.
engine::SceneObject* PillButton(engine::SceneObject* parent, const std::string& name,
                                const std::string& captionId, engine::Color tint, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size = {440, 128});
// A pill that sets `next`, stacked down a panel's Content from the top (row 0 first).
engine::SceneObject* PillButton(engine::SceneObject* panel, const std::string& name,
                                const std::string& captionId, UITemplate::GameState next, int row,
                                engine::Color tint);
// A round button with a white icon (an icon sprite path), tinted; no click action yet.
// `face` is the diameter of its round face; its rect is a little larger, for the lip and
// the shadow below the face (RoundButtonSize).
engine::SceneObject* RoundButton(engine::SceneObject* parent, const std::string& name, const char* icon,
                                 engine::Color tint, engine::Vec2 anchor, engine::Vec2 position,
                                 float face = ROUND_BUTTON);
// The rect of a round button whose face is `face` across.
engine::Vec2 RoundButtonSize(float face = ROUND_BUTTON);
// The coin count at the right of a panel's title bar ("<panel>/<name>": a coin and the
// count, which follows the player's coins).
engine::SceneObject* TitleCoins(engine::SceneObject* panel, const std::string& name = "Coins");
// Keeps a panel's title ("<panel>/Title") on one line in the title bar, centred and at
// least TITLE_GAP clear of what sits at its ends; long titles shrink, down to 28 px.
void FitTitle(engine::SceneObject* panel);
// Stretches `o` over the height of its parent less `bottom` and `top`, centred across it at
// the frame's width less the margins (a panel's content card).
void FrameColumn(engine::SceneObject* o, float bottom, float top);
// A vertical scrolling list inside `parent`: "Viewport" (inset by the four margins, clipping
// what it holds) with the list object `listName` at its top, whose height follows what its
// layout group (the caller adds one) asks for. Returns the list.
engine::SceneObject* ScrollList(engine::SceneObject* parent, const std::string& listName, float left,
                                float bottom, float right, float top);
// The round back button at the left of a panel's title bar ("<panel>/BackButton").
engine::SceneObject* BackButton(engine::SceneObject* panel);

}  // namespace SceneKit
