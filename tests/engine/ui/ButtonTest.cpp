/*
 * Drives buttons and toggles with simulated pointer input and frame ticks, then checks the state,
 * tint, scale, callbacks and group membership that follow. The tests build boxes at canvas
 * positions, aim taps or pointer moves at those positions, and read the result back from the
 * components. A button's shown colour is the product of its graphic's own colour and a tint for
 * its state, so most colour checks multiply the two.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestKit.h"

using engine::Color;
using engine::PointerAction;
using engine::Selectable;
using engine::Vec2;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    // The box is centred on `at`, so a button at (360, 640) covers x 260 to 460 and y 590 to 690.
    // A fade duration of 0 makes tints show without waiting; tests about fading set their own
    // duration afterwards.
    engine::Button* MakeButton(Vec2 at, Color colour = {1, 0.5f, 0.25f, 1}) {
        auto* obj = MakeBox("Button", at, {200, 100});
        obj->GetComponent<uitest::Box>()->color = colour;
        auto* b = obj->AddComponent<engine::Button>();
        b->colors.fadeDuration = 0;
        return b;
    }
    Color Shown(engine::Button* b) { return b->targetGraphic->color; }
};

TEST_F(ButtonTest, TintAndPressScaleFollowTheState) {
    engine::Button* b = MakeButton({360, 640});
    const Color base{1, 0.5f, 0.25f, 1};
    struct Step {
        const char* what;
        PointerAction action;
        Vec2 at;
        Selectable::State state;
        Color tint;
        float scale;
    };
    const Color h = b->colors.highlighted, p = b->colors.pressed;
    // The steps share one button and run in order, each starting from the state the last one left.
    // Height 900 lies off the button and 650 on it, so coming back on while held must show Pressed
    // again without a second Down.
    const Step steps[] = {
        {"over it", PointerAction::Move, {360, 640}, Selectable::State::Highlighted, h, 1},
        {"pressed", PointerAction::Down, {360, 640}, Selectable::State::Pressed, p, 0.95f},
        {"dragged off while held",
         PointerAction::Move,
         {360, 900},
         Selectable::State::Normal,
         Color::White(),
         1},
        {"back on while held", PointerAction::Move, {360, 650}, Selectable::State::Pressed, p, 0.95f},
        {"released", PointerAction::Up, {360, 650}, Selectable::State::Highlighted, h, 1},
        {"left", PointerAction::Move, {10, 10}, Selectable::State::Normal, Color::White(), 1},
    };
    for (const Step& s : steps) {
        Pointer(s.action, s.at);
        Tick();
        EXPECT_EQ(b->CurrentState(), s.state) << s.what;
        EXPECT_EQ(Shown(b), base * s.tint) << s.what;
        EXPECT_FLOAT_EQ(b->Rect().localScale().x, s.scale) << s.what;
    }
    b->SetInteractable(false);
    // No tick comes between the call and this check: with no fade, the disabled tint must show
    // within SetInteractable itself.
    EXPECT_EQ(Shown(b), base * b->colors.disabled);
    // The pointer was left at (10, 10), off the button, so it returns to Normal and not to
    // Highlighted.
    b->SetInteractable(true);
    EXPECT_EQ(Shown(b), base) << "the authored colour comes back untouched";
}

TEST_F(ButtonTest, FadesOverUnscaledTimeAndKeepsColoursSetByCode) {
    engine::Button* b = MakeButton({360, 640});
    b->colors.fadeDuration = 0.1f;
    b->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    // Scaled time stands still from here on, so the checks below pass only if the fade counts
    // unscaled time.
    engine::Time::timeScale = 0;  // paused game: buttons still answer
    Pointer(PointerAction::Down, {360, 640});
    Tick();
    Tick(3);  // 0.05 s into the fade
    // Half of the 0.1 s fade has passed: the scale is midway from 1 to 0.95, and the green tint
    // midway from 1 to 0.5, which is 0.75 times the base green of 0.5.
    EXPECT_NEAR(b->Rect().localScale().x, 0.975f, 1e-3f);
    EXPECT_NEAR(Shown(b).g, 0.5f * 0.75f, 1e-3f);
    // Seven ticks of 1/60 s make about 0.117 s, past the end of the fade, so the scale must have
    // reached its target exactly.
    Tick(4);
    EXPECT_FLOAT_EQ(b->Rect().localScale().x, 0.95f);
    Pointer(PointerAction::Up, {10, 10});
    // Ten ticks outlast the fade, so the button is at rest in its own colour before the code below
    // recolours it.
    Tick(10);
    EXPECT_EQ(Shown(b), (Color{1, 0.5f, 0.25f, 1}));

    // Code recolours the button at rest: that colour is the new base for the tints.
    b->targetGraphic->color = {0, 1, 0, 1};
    Pointer(PointerAction::Move, {360, 640});
    Tick(10);
    EXPECT_EQ(Shown(b), (Color{0, 1, 0, 1} * b->colors.highlighted));
}

// A screen's controller that sets its buttons up in its own OnEnable runs before the
// buttons' OnEnable: the new state shows at once, and no fade is started on a button
// that is not live yet.
class DisablesButtonOnEnable : public engine::Cloneable<DisablesButtonOnEnable> {
public:
    engine::Button* button = nullptr;
    void OnEnable() override {
        // The pointer is still null when the screen is first enabled; the test fills it in later,
        // so only the second enable disables the button.
        if (button) button->SetInteractable(false);
    }
};

TEST_F(ButtonTest, AStateSetBeforeTheButtonIsLiveShowsAtOnce) {
    engine::Button* b = MakeButton({360, 640});
    b->colors.fadeDuration = 0.1f;
    auto* screen = Make("Screen");
    // As a child of the screen, the button goes inactive and active together with it.
    b->Object().SetParent(screen);
    auto* controller = screen->AddComponent<DisablesButtonOnEnable>();
    Tick();
    // The button is handed over while the screen is inactive, so that switching the screen on runs
    // OnEnable with the pointer set.
    screen->SetActive(false);
    controller->button = b;
    screen->SetActive(true);
    Tick();
    // One tick is far shorter than the 0.1 s fade, so finding the full disabled tint here means it
    // was applied without fading.
    EXPECT_EQ(Shown(b), (Color{1, 0.5f, 0.25f, 1}) * b->colors.disabled);
    EXPECT_EQ(LogsContaining("Routine not started"), 0u);
}

TEST_F(ButtonTest, ClickRaisesOnClickOnlyWhenInteractable) {
    engine::Button* b = MakeButton({360, 640});
    int clicks = 0;
    b->onClick.Add(this, [&] { ++clicks; });
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // This writes the field directly, without SetInteractable, so the click itself has to look at
    // the current value.
    b->interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    // The button's own flag is true again here; the group's flag alone must stop both the tap and
    // the Press call from code.
    b->Object().AddComponent<engine::CanvasGroup>()->interactable = false;
    Tap({360, 640});
    b->Press();
    EXPECT_EQ(clicks, 1) << "a group that is not interactable holds its buttons";

    // A copy keeps the look but not the handlers.
    auto* copy = engine::SceneObject::Instantiate(b->Object(), &scene->Root());
    auto* cb = copy->GetComponent<engine::Button>();
    EXPECT_EQ(cb->onClick.Count(), 0u);
    EXPECT_EQ(cb->targetGraphic, copy->GetComponent<uitest::Box>()) << "points at its own graphic";
}

TEST_F(ButtonTest, TogglesAndGroups) {
    auto* groupObj = Make("Tabs");
    auto* group = groupObj->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* obj = MakeBox("Tab" + std::to_string(i), {150.0f + 200 * i, 640}, {150, 80});
        auto* check = MakeBox("Check", {150.0f + 200 * i, 640}, {40, 40}, obj);
        auto* t = obj->AddComponent<engine::Toggle>();
        t->graphic = check->GetComponent<uitest::Box>();
        // The starting state is set before the handler is added and without notifying, so
        // `changes` records only what the taps cause. The first tab is already on when it joins
        // the group.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone when the handler runs;
        // the list is captured by reference so that all three tabs write to the same one.
        t->onValueChanged.Add(
            this, [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    // The tabs are 150 wide and centred on x 150, 350 and 550, so this tap lands on the second
    // one.
    Tap({350, 640});
    EXPECT_TRUE(tabs[1]->IsOn());
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), tabs[1]);
    Tap({350, 640});
    EXPECT_TRUE(tabs[1]->IsOn()) << "the one that is on is not clicked off";
    EXPECT_FLOAT_EQ(tabs[0]->graphic->color.a, 0);
    EXPECT_FLOAT_EQ(tabs[1]->graphic->color.a, 1);
    // With switching off allowed, the same tap that did nothing before now leaves the group with
    // no toggle on.
    group->allowSwitchOff = true;
    Tap({350, 640});
    EXPECT_FALSE(group->AnyTogglesOn());
    // The tab going off reports before the one coming on. The second tap adds no entry, and "1-"
    // comes from the third.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+", "1-"}));

    // A lone toggle flips each click.
    auto* lone = MakeBox("Sound", {360, 300}, {100, 100})->AddComponent<engine::Toggle>();
    bool last = false;
    lone->onValueChanged.Add(this, [&](bool on) { last = on; });
    Tap({360, 300});
    EXPECT_TRUE(lone->IsOn());
    EXPECT_TRUE(last);
    Tap({360, 300});
    EXPECT_FALSE(lone->IsOn());
}

// A toggle and its group each forget the other when one goes, also when it never woke
// (an object that was never shown gets no OnDestroy): no list keeps a freed toggle and
// no toggle keeps a freed group. Copies join the group of their own copy.
TEST_F(ButtonTest, TogglesAndGroupsForgetEachOtherWhenOneGoes) {
    auto* group = Make("Tabs")->AddComponent<engine::ToggleGroup>();
    auto* hidden = Make("Hidden");
    // The parent is inactive before the toggle is added, so the toggle never wakes.
    hidden->SetActive(false);
    auto* asleep = MakeBox("Asleep", {360, 640}, {100, 100}, hidden)->AddComponent<engine::Toggle>();
    asleep->SetGroup(group);
    // Joining must work for a sleeping toggle too; otherwise the empty list checked below would
    // prove nothing.
    ASSERT_EQ(group->Toggles().size(), 1u);
    engine::SceneObject::DestroyImmediate(hidden);
    EXPECT_TRUE(group->Toggles().empty());
    EXPECT_EQ(group->ActiveToggle(), nullptr);

    auto* shelf = Make("Shelf");
    shelf->SetActive(false);
    auto* unwoken = shelf->AddComponent<engine::ToggleGroup>();
    auto* toggle = MakeBox("Tab", {360, 640}, {100, 100})->AddComponent<engine::Toggle>();
    // The same case the other way round: here the group has never woken and the toggle is live.
    toggle->SetGroup(unwoken);
    toggle->SetIsOn(true);
    engine::SceneObject::DestroyImmediate(shelf);
    EXPECT_EQ(toggle->Group(), nullptr);
    // Were the toggle still held by a group, this tap would leave it on, as the lone active tab
    // stays on in the test above.
    Tap({360, 640});
    EXPECT_FALSE(toggle->IsOn()) << "a toggle without a group clicks off";

    // A template with its own group: the copy's toggle is in the copy's group only.
    auto* tabs = Make("TabsTemplate");
    auto* ownGroup = tabs->AddComponent<engine::ToggleGroup>();
    auto* tab = MakeBox("Tab", {100, 100}, {50, 50}, tabs)->AddComponent<engine::Toggle>();
    tab->SetGroup(ownGroup);
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*tabs, &scene->Root());
    auto* copiedGroup = copy->GetComponent<engine::ToggleGroup>();
    auto* copiedTab = copy->Child(0)->GetComponent<engine::Toggle>();
    ASSERT_NE(copiedGroup, nullptr);
    ASSERT_NE(copiedTab, nullptr);
    EXPECT_EQ(copiedTab->Group(), copiedGroup);
    // Comparing whole lists catches a missing copy as well as an original tab that slipped into
    // the copy's group.
    EXPECT_EQ(copiedGroup->Toggles(), std::vector<engine::Toggle*>{copiedTab});
    EXPECT_EQ(ownGroup->Toggles(), std::vector<engine::Toggle*>{tab});
    // Destroying the copy must take only the copied tab off a list, leaving the template's group
    // as it was.
    engine::SceneObject::DestroyImmediate(copy);
    EXPECT_EQ(ownGroup->Toggles(), std::vector<engine::Toggle*>{tab});
}

}  // namespace
