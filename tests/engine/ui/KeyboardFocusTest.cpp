#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiTestKit.h"

using engine::Key;
using engine::Vec2;

namespace {

// A screen: a title button on top, a row of three, a wide button below, and one
// hidden behind an overlay.
class KeyboardFocusTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Add("Back", {100, 1200});
        Add("Left", {150, 800});
        Add("Middle", {360, 800});
        Add("Right", {570, 800});
        Add("Play", {360, 500});
        Add("Covered", {360, 200});
        // Centred at (360, 200) and 720 x 200 in size, it spans y 100 to 300 and so contains the
        // whole of Covered, which spans y 150 to 250.
        MakeBox("Overlay", {360, 200}, {720, 200});  // drawn later, on top
    }
    engine::Button* Add(const std::string& name, Vec2 at) {
        auto* b = MakeBox(name, at, {160, 100})->AddComponent<engine::Button>();
        b->colors.fadeDuration = 0;
        // The name is captured by value because the handler runs after this call's argument is
        // gone.
        b->onClick.Add(this, [this, name] { pressed.push_back(name); });
        buttons[name] = b;
        return b;
    }
    std::string Focused() const {
        // An empty result stands for two cases: nothing selected, or a selection whose focus is
        // not visible.
        auto* c = events->Selected();
        return c && events->FocusVisible() ? c->Object().Name() : "";
    }
    std::vector<std::string> pressed;
    std::map<std::string, engine::Button*> buttons;
};

TEST_F(KeyboardFocusTest, TabOrderIsReadingOrderAndSkipsWhatCannotBeReached) {
    buttons.at("Middle")->interactable = false;
    // Middle is disabled, so Left leads straight to Right, and the fifth press wraps from Play to
    // Back.
    const char* forward[] = {"Back", "Left", "Right", "Play", "Back"};
    for (const char* name : forward) {
        Press(Key::Tab);
        EXPECT_EQ(Focused(), name);
    }
    // Focus is still on Back from the loop above, so the first step backward wraps to Play.
    const char* backward[] = {"Play", "Right", "Left"};
    for (const char* name : backward) {
        Press(Key::ShiftTab);
        EXPECT_EQ(Focused(), name);
    }
}

TEST_F(KeyboardFocusTest, ArrowsMoveToTheNearestThatWay) {
    struct Move {
        Key key;
        const char* to;
    };
    // Each move starts where the previous one ended. Pressing Right on the rightmost button stays
    // put, and Up from Play picks Middle because both sit at x 360.
    const Move moves[] = {
        {Key::Down, "Back"},  // no focus yet: the first one
        {Key::Down, "Left"}, {Key::Right, "Middle"}, {Key::Right, "Right"}, {Key::Right, "Right"},
        {Key::Down, "Play"}, {Key::Down, "Play"},  // the covered one cannot be reached
        {Key::Up, "Middle"}, {Key::Left, "Left"},    {Key::Up, "Back"},
    };
    for (const Move& m : moves) {
        Press(m.key);
        EXPECT_EQ(Focused(), m.to) << engine::KeyName(m.key);
    }
}

// A round button gets a round ring: every point of it at the same distance from the centre.
TEST_F(KeyboardFocusTest, ARoundButtonGetsARoundRing) {
    engine::SceneObject* o = MakeBox("Round", {360, 900}, {104, 104});
    auto* ring = o->AddComponent<engine::FocusRing>();
    engine::DrawList list;
    ring->Populate(list, 1);  // not focused: nothing
    EXPECT_TRUE(list.Vertices().empty());
    auto* b = o->AddComponent<engine::Button>();
    (void)b;
    Press(Key::Tab);
    // The bound stops the loop if Round never gets focus; the assertion after it then reports
    // that.
    for (int i = 0; i < 8 && Focused() != "Round"; ++i) Press(Key::Tab);
    ASSERT_EQ(Focused(), "Round");
    ring->Populate(list, 1);
    ASSERT_FALSE(list.Vertices().empty());
    for (const engine::Vertex& v : list.Vertices()) {
        const float d = (v.position - engine::Vec2{360, 900}).Length();
        // Half of 104 is 52, so a vertex may lie on one of two circles: the inner edge at 52 +
        // offset, or the outer edge one ring width further out.
        EXPECT_TRUE(std::abs(d - (52 + ring->offset)) < 0.05f ||
                    std::abs(d - (52 + ring->offset + ring->width)) < 0.05f)
            << d;
    }
}

// A card as wide as the list that clips it keeps its whole ring: the ring comes inside the
// mask along that axis, and stays out where there is room for it.
TEST_F(KeyboardFocusTest, ARingStaysInsideTheClipOfItsList) {
    struct Case {
        const char* what;
        float cardWidth;
        float expectLeft;  // the ring's outer left edge, canvas units
    };
    const engine::Rect clip{160, 300, 400, 600};  // a list's mask from x 160 to 560
    const Case cases[] = {
        {"as wide as the list: inside the card's edge", 400, 160},
        {"4 units of room: the ring in them", 392, 160},
        {"room to spare: the usual ring, 6 out", 360, 180 - 6 - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* o = MakeBox(std::string("Card") + c.what, {360, 600}, {c.cardWidth, 160});
        o->AddComponent<engine::Button>();
        auto* ring = o->AddComponent<engine::FocusRing>();
        for (int i = 0; i < 10 && Focused() != o->Name(); ++i) Press(Key::Tab);
        ASSERT_EQ(Focused(), o->Name());
        engine::DrawList list;
        list.SetClip(&clip);
        ring->Populate(list, 1);
        ASSERT_FALSE(list.Vertices().empty());
        float left = 1e9f, bottom = 1e9f;
        for (const engine::Vertex& v : list.Vertices()) {
            left = std::min(left, v.position.x);
            bottom = std::min(bottom, v.position.y);
        }
        EXPECT_NEAR(left, c.expectLeft, 0.05f);
        const float out = (360 - c.cardWidth / 2) - left;  // beyond the card's edge
        EXPECT_NEAR(bottom, 520 - out, 0.05f) << "the same ring all round";
        o->SetActive(false);
    }
}

TEST_F(KeyboardFocusTest, EnterPressesTheFocusedOneAndThePointerHidesTheFocus) {
    Press(Key::Enter);
    EXPECT_TRUE(pressed.empty()) << "nothing focused yet";
    Press(Key::Tab);
    Press(Key::Tab);
    engine::Button* left = buttons.at("Left");
    EXPECT_EQ(left->CurrentState(), engine::Selectable::State::Highlighted) << "focus shows as highlight";
    // The fixture adds no ring to its buttons, so the engine has to have supplied this one.
    auto* ring = left->Object().GetComponent<engine::FocusRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->Showing());
    engine::DrawList list;
    ring->Populate(list, 1);
    // A ring around the button, never far from it (its rounded corners cut in over the
    // rect's sharp ones).
    const engine::Rect r = left->Object().Rect().rect();
    ASSERT_FALSE(list.Vertices().empty());
    for (const engine::Vertex& v : list.Vertices()) {
        const engine::Vec2 p = left->Object().Rect().worldToLocal().Apply(v.position);
        // Distance from the rect along each axis, zero between its edges: a vertex 3 to the left
        // and 4 below gives a gap of 5.
        const float dx = std::max({r.x - p.x, 0.0f, p.x - r.xMax()});
        const float dy = std::max({r.y - p.y, 0.0f, p.y - r.yMax()});
        const float gap = std::sqrt(dx * dx + dy * dy);
        EXPECT_LE(gap, ring->offset + ring->width + 0.01f);
    }

    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left"}));
    Press(Key::Escape);
    EXPECT_EQ(Focused(), "Left") << "escape is the game's back key, not ours";
    EXPECT_EQ(pressed.size(), 1u);

    // This is the centre of Play, so the tap adds "Play" to the list; the Enter that follows must
    // add nothing.
    Tap({360, 500});
    EXPECT_EQ(Focused(), "") << "a pointer press ends the visible focus";
    EXPECT_FALSE(ring->Showing());
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Play"})) << "Enter does not repeat a tap";
}

TEST_F(KeyboardFocusTest, SpacePressesTheFocusedOneAsEnterDoes) {
    Press(Key::Space);
    EXPECT_TRUE(pressed.empty()) << "nothing focused yet";
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Left");
    Press(Key::Space);
    Press(Key::Enter);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Left"}));
}

// A card opening over the focused button takes its ring away; Tab then starts afresh.
TEST_F(KeyboardFocusTest, ACardOverTheFocusedOneEndsTheShownFocus) {
    for (int i = 0; i < 8 && Focused() != "Play"; ++i) Press(Key::Tab);
    ASSERT_EQ(Focused(), "Play");
    MakeBox("Card", {360, 500}, {400, 300});
    Tick();
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(buttons.at("Play")->CurrentState(), engine::Selectable::State::Normal);
    Press(Key::Enter);
    EXPECT_TRUE(pressed.empty());
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Back") << "from the top";
}

}  // namespace
