/*
 * Feeds pointer actions to the event system and compares the calls that handlers receive, in
 * order, with an expected journal. Actions wait until Tick handles them, so each test sends some,
 * ticks, and then reads the journal. Catcher components note every call under their name, while
 * buttons are watched through their click count and state. The tests cover clicks, hover, drags,
 * canvas groups and handlers that destroy their own object.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestKit.h"

using engine::PointerAction;
using engine::Vec2;
using enginetest::Journal;

namespace {

class EventSystemTest : public uitest::UiTest {};

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameHandler) {
    auto* a = MakeBox("A", {200, 600}, {100, 100});
    auto* b = MakeBox("B", {500, 600}, {100, 100});
    a->AddComponent<uitest::Catcher>("A", &journal);
    b->AddComponent<uitest::Catcher>("B", &journal);

    struct Case {
        const char* what;
        Vec2 down, up;
        const char* expected;
    };
    const Case cases[] = {
        {"down and up on A", {200, 600}, {210, 590}, "A.Enter A.Select A.Down A.Up A.Click"},
        {"down on A, up on B", {200, 600}, {500, 600}, "A.Enter A.Select A.Down A.Exit B.Enter A.Up"},
        {"down on nothing, up on B", {50, 50}, {500, 600}, "B.Enter"},
        {"down on B, up on nothing", {500, 600}, {50, 50}, "B.Enter B.Select B.Down B.Exit B.Up"},
    };
    for (const Case& c : cases) {
        // Cases share one scene, so hover and selection must be reset. The press on empty space
        // drops the selection; otherwise the second case, which presses A again, would lack its
        // A.Select. The journal is cleared afterwards to discard what the reset itself caused.
        Pointer(PointerAction::Move, {10, 10});  // start from nowhere
        Pointer(PointerAction::Down, {50, 50});
        Pointer(PointerAction::Up, {50, 50});
        Tick();
        journal.Clear();
        Pointer(PointerAction::Down, c.down);
        Tick();
        // Hover is updated before the release is delivered, so going from A to B gives A.Exit and
        // B.Enter first. The Up still goes to A, which took the press, and there is no Click
        // because the release is over B.
        Pointer(PointerAction::Up, c.up);
        Tick();
        EXPECT_EQ(journal.Joined(), c.expected) << c.what;
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowIt) {
    auto* card = MakeBox("Card", {360, 640}, {400, 400});
    card->AddComponent<uitest::Catcher>("Card", &journal);
    auto* button = MakeBox("Button", {360, 640}, {200, 100}, card);
    button->AddComponent<uitest::Catcher>("Button", &journal);
    MakeBox("Label", {360, 640}, {150, 50}, button);  // a hit target without a handler

    Pointer(PointerAction::Move, {360, 640});  // over the label: the button handles it
    Tick();
    Pointer(PointerAction::Move, {300, 660});  // still the button (no label there)
    Tick();
    Pointer(PointerAction::Move, {360, 780});  // the card only
    Tick();
    Pointer(PointerAction::Move, {700, 100});  // nothing
    Tick();
    // Only one handler is hovered at a time: Card hears nothing while the pointer is over its
    // child Button, and gets its Enter when Button gets its Exit.
    EXPECT_EQ(journal.Joined(), "Button.Enter Button.Exit Card.Enter Card.Exit");
    EXPECT_EQ(events->Hovered(), nullptr);
}

TEST_F(EventSystemTest, DragStartsAtTheThresholdAndCancelsTheClick) {
    auto* bar = MakeBox("Bar", {360, 640}, {200, 100});
    auto* catcher = bar->AddComponent<uitest::Catcher>("Bar", &journal);
    Pointer(PointerAction::Down, {360, 640});
    Pointer(PointerAction::Move, {369, 640});  // 9 units: still a press
    Tick();
    EXPECT_EQ(journal.Joined(), "Bar.Enter Bar.Select Bar.Down");
    journal.Clear();
    // The offset from the press is (6, 8), a straight-line distance of exactly 10, so the
    // threshold is inclusive and not measured per axis. This move causes both BeginDrag and the
    // first Drag. The next one is queued before the same Tick and still gets a Drag of its own.
    Pointer(PointerAction::Move, {366, 648});  // 10 units from the press
    Pointer(PointerAction::Move, {380, 648});
    Tick();
    Pointer(PointerAction::Up, {380, 648});
    Tick();
    EXPECT_EQ(journal.Joined(), "Bar.BeginDrag Bar.Drag Bar.Drag Bar.Up Bar.EndDrag")
        << "no click after a drag";
    EXPECT_EQ(catcher->lastPress, (Vec2{360, 640}));
    // The delta is counted from the previous move, 380 - 366 = 14, and not from the press.
    EXPECT_EQ(catcher->lastDelta, (Vec2{14, 0}));
    EXPECT_EQ(catcher->lastPosition, (Vec2{380, 648}));
}

TEST_F(EventSystemTest, DragInsideAScrollerGoesToTheScrollerAndReleasesTheButton) {
    auto* list = MakeBox("List", {360, 640}, {600, 800});
    list->AddComponent<uitest::Catcher>("List", &journal);
    auto* item = MakeBox("Item", {360, 640}, {500, 100}, list);
    auto* button = item->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Add(this, [&] { ++clicks; });

    Pointer(PointerAction::Down, {360, 640});
    Tick();
    EXPECT_TRUE(button->IsPointerDown());
    // 60 units is well past the threshold. Button does not handle drags, so the drag goes to the
    // nearest ancestor that does, and the button loses its press.
    Pointer(PointerAction::Move, {360, 700});
    Tick();
    EXPECT_FALSE(button->IsPointerDown()) << "the drag took over the press";
    // The release is back over the button that was pressed, so only the drag stands in the way of
    // a click.
    Pointer(PointerAction::Up, {360, 640});
    Tick();
    EXPECT_EQ(clicks, 0);
    // The pointer left the item for the list and came back; the list only ever dragged.
    EXPECT_EQ(journal.Joined(), "List.Enter List.BeginDrag List.Drag List.Exit List.EndDrag");

    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(EventSystemTest, CanvasGroupGatesButtonsAndRaycasts) {
    auto* under = MakeBox("Under", {360, 640}, {300, 300});
    under->AddComponent<uitest::Catcher>("Under", &journal);
    // Panel is made after Under and covers it exactly, so Under hears of a tap only when the group
    // lets rays through.
    auto* panel = MakeBox("Panel", {360, 640}, {300, 300});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* ok = MakeBox("Ok", {360, 640}, {200, 100}, panel)->AddComponent<engine::Button>();
    int clicks = 0;
    ok->onClick.Add(this, [&] { ++clicks; });

    struct Case {
        bool interactable, blocks;
        int clicks;
        const char* underNotes;
    };
    const Case cases[] = {
        {true, true, 1, ""},
        {false, true, 0, ""},  // the button is hit but does not react
        {true, false, 0, "Under.Enter Under.Select Under.Down Under.Up Under.Click"},  // see-through
    };
    for (const Case& c : cases) {
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        clicks = 0;
        Pointer(PointerAction::Move, {10, 10});
        Tick();
        journal.Clear();
        Tap({360, 640});
        EXPECT_EQ(clicks, c.clicks) << c.interactable << c.blocks;
        EXPECT_EQ(journal.Joined(), c.underNotes) << c.interactable << c.blocks;
        if (!c.interactable) {
            // The button itself was not switched off; its state follows the group above it.
            EXPECT_EQ(ok->CurrentState(), engine::Selectable::State::Disabled);
        }
    }
}

TEST_F(EventSystemTest, HandlersThatDestroyThingsDoNotBreakTheSequence) {
    auto* a = MakeBox("A", {360, 640}, {200, 200});
    auto* button = a->AddComponent<engine::Button>();
    // The object goes away in the middle of its own click, while the event system still has it as
    // pressed and hovered.
    button->onClick.Add(this, [&] { engine::SceneObject::DestroyImmediate(a); });
    Tap({360, 640});
    EXPECT_EQ(scene->Find("A"), nullptr);
    Pointer(PointerAction::Move, {300, 600});
    Tick();  // the hovered handler is gone: nothing is told, nothing breaks

    // A second finger presses on its own.
    auto* b = MakeBox("B", {200, 200}, {100, 100});
    b->AddComponent<uitest::Catcher>("B", &journal);
    journal.Clear();
    // Pointer 1 has no hover before its press, so Enter comes with the Down. Its Exit follows the
    // Up at once, whereas the default pointer stays hovered after a click.
    Pointer(PointerAction::Down, {200, 200}, 1);
    Pointer(PointerAction::Up, {200, 200}, 1);
    Tick();
    EXPECT_EQ(journal.Joined(), "B.Enter B.Select B.Down B.Up B.Click B.Exit") << "a finger leaves on up";
}

}  // namespace
