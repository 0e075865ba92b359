#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "shared/ColorName.h"
#include "shared/ColorShade.h"

namespace engine {
class SceneObject;
}
class Bar;
struct BarState;

// How bars look: the bar templates (board and miniature) and the colours and marks of a
// level's bars. The red bar is the only red thing; the other bars take hues from a
// palette without Red, Orange or Brown, so that two bars that touch never share a
// colour where it can be helped, and each hue has its own mark for players who cannot
// tell the hues apart.
//
// Template of a board bar (its decorations sized for a 96-unit cell; Paint fits them to
// the board's cell):
//
//   Bar (Bar, BarHitArea)
//     Visual               eases after a drop, lifts while dragged
//       Shadow             bar_shadow_lift: the rect grown by 16, 6 down; shown when lifted
//       Highlight          the keyboard's pick: a white outline
//       Body               bar (9-sliced), tinted; bar_red for the red bar
//         Mark             40 x 40, the hue's Dark shade (white 60% on dark hues)
class BarLook {
public:
    static constexpr float BOARD_CELL = 96.0f;
    static constexpr float MINI_CELL = 16.0f;
    static constexpr float MARK_SIZE = 40.0f;  // on a BOARD_CELL
    static constexpr int HUE_COUNT = 8;

    enum class Kind { Board, Mini };

    // A detached template for SceneObject::Instantiate.
    static std::shared_ptr<engine::SceneObject> MakeTemplate(Kind kind, bool red);

    // The bar hues in preference order, and the mark that goes with each.
    static const std::array<MultiLanguage::ColorName, HUE_COUNT>& Hues();
    static std::string_view MarkOf(int hue);

    // One hue index per bar (the red bar's entry is -1): a bar never takes a hue of a bar
    // it touches (sides or corners) while another hue is free, and among the free ones
    // the least used so far, so the colours spread over the level.
    static std::vector<int> AssignHues(const std::vector<const BarState*>& bars);
    static bool Touch(const BarState& a, const BarState& b);

    // Tints the body and mark of a bar built from a template (board or miniature).
    static void Paint(Bar& bar, int hue, Kind kind = Kind::Board);

    // Palette colour, opaque white when the palette lacks it.
    static engine::Color Colour(MultiLanguage::ColorName name, MultiLanguage::ColorShade shade);
};
