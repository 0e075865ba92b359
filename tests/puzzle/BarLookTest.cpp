/*
 * Checks the colouring of bars: which bars count as touching, that touching bars get different
 * hues, and that each hue has its own mark. AssignHues takes a list of bars and returns one number
 * per bar in the same order, an index into Hues() or -1 for the red bar.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "puzzle/BarLook.h"
#include "puzzle/BarState.h"

namespace {

BarState Make(const char* key, float x, float y, int w, int h) {
    BarState b;
    b.key = key;
    b.pos = {x, y};
    b.SetSize(w, h);
    // The key "0" is what makes a bar the red one here.
    b.isRedBar = b.key == "0";
    return b;
}

TEST(BarLook, TouchCountsSidesAndCornersButNotGaps) {
    const BarState a = Make("A", 1, 1, 2, 1);                // cells (1,1)-(2,1)
    EXPECT_TRUE(BarLook::Touch(a, Make("B", 3, 1, 1, 2)));   // side
    EXPECT_TRUE(BarLook::Touch(a, Make("B", 3, 2, 1, 2)));   // corner
    EXPECT_TRUE(BarLook::Touch(a, Make("B", 0, 2, 3, 1)));   // above
    EXPECT_FALSE(BarLook::Touch(a, Make("B", 4, 1, 1, 2)));  // one cell apart
    // Rows 1 and 3, with row 2 free between them.
    EXPECT_FALSE(BarLook::Touch(a, Make("B", 1, 3, 2, 1)));
}

TEST(BarLook, TouchingBarsGetDifferentHuesAndTheRedBarNone) {
    // A packed 6 x 6 level: every bar touches several others.
    std::deque<BarState> bars = {
        Make("A", 0, 5, 3, 1), Make("B", 3, 4, 1, 2), Make("C", 5, 3, 1, 3), Make("0", 1, 3, 2, 1),
        Make("D", 0, 2, 1, 3), Make("E", 1, 2, 2, 1), Make("F", 3, 1, 1, 3), Make("G", 4, 0, 2, 1),
        Make("H", 1, 0, 2, 1), Make("I", 4, 1, 1, 2), Make("J", 5, 1, 1, 2),
    };
    std::vector<const BarState*> list;
    // The list points into the deque, which must not change while the list is in use.
    for (const BarState& b : bars) list.push_back(&b);
    const std::vector<int> hues = BarLook::AssignHues(list);
    ASSERT_EQ(hues.size(), bars.size());
    std::set<int> used;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i].isRedBar) {
            EXPECT_EQ(hues[i], -1);
            continue;
        }
        ASSERT_GE(hues[i], 0);
        ASSERT_LT(hues[i], BarLook::HUE_COUNT);
        used.insert(hues[i]);
        for (std::size_t j = 0; j < bars.size(); ++j) {
            // The red bar is left out, as its -1 is no hue to compare.
            if (j != i && !bars[j].isRedBar && BarLook::Touch(bars[i], bars[j])) {
                EXPECT_NE(hues[i], hues[j]) << bars[i].key << " and " << bars[j].key << " touch";
            }
        }
    }
    // Different neighbours alone could be had with fewer hues; this also asks that none stays
    // unused among the ten bars that are not red.
    EXPECT_EQ(used.size(), static_cast<std::size_t>(BarLook::HUE_COUNT)) << "ten bars spread over all hues";
}

TEST(BarLook, EveryHueHasItsOwnMarkAndNoneIsRed) {
    std::set<std::string_view> marks;
    for (int h = 0; h < BarLook::HUE_COUNT; ++h) {
        // The set drops duplicates, so its size equals HUE_COUNT just when no two hues share a
        // mark.
        marks.insert(BarLook::MarkOf(h));
        const auto name = BarLook::Hues()[static_cast<std::size_t>(h)];
        EXPECT_NE(name, MultiLanguage::ColorName::Red);
        EXPECT_NE(name, MultiLanguage::ColorName::Orange);
        EXPECT_NE(name, MultiLanguage::ColorName::Brown);
    }
    EXPECT_EQ(marks.size(), static_cast<std::size_t>(BarLook::HUE_COUNT));
    EXPECT_EQ(marks.count("mark_arrow"), 0u) << "the arrow is the red bar's";
}

}  // namespace
