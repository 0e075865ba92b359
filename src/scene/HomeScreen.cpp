#include "scene/HomeScreen.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/ChangeStateButton.h"
#include "progress/screens/StartButtonsController.h"
#include "scene/SceneKit.h"
#include "scene/StartButtonsOnShow.h"

using namespace SceneKit;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::SceneObject;
using engine::Vec2;
using UITemplate::GameState;

namespace {

constexpr Vec2 START_BUTTON{520, 128};

// A start button's entrance and exit: a fade of its group, in real time (the home
// screen also opens while the game is paused).
std::shared_ptr<const AnimationClip> FadeClip(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimProperty::GroupAlpha,
                   AnimationCurve{{0, from, 0, 2 * (to - from) / seconds}, {seconds, to, 0, 0}});
    return clip;
}

SceneObject* StartButton(SceneObject* parent, const std::string& name, const std::string& captionId,
                         engine::Color tint, GameState next) {
    SceneObject* button = PillButton(parent, name, captionId, tint, {0.5f, 0.5f}, {}, START_BUTTON);
    auto* size = button->AddComponent<engine::LayoutElement>();
    size->preferredWidth = START_BUTTON.x;
    size->preferredHeight = START_BUTTON.y;
    AddStateButton(button, next, false);
    button->AddComponent<engine::CanvasGroup>();
    auto* animator = button->AddComponent<engine::Animator>();
    animator->useUnscaledTime = true;
    animator->AddState("idle", nullptr);
    animator->AddState("show", FadeClip("show", 0.3f, 0, 1));
    animator->AddState("hide", FadeClip("hide", 0.15f, 1, 0));
    animator->AddAnyStateTransition("show", "show");
    animator->AddAnyStateTransition("hide", "hide");
    return button;
}

void BuildStartButtons(SceneObject* content) {
    SceneObject* row =
        Place(content, "StartButtons", {0.5f, 0}, {START_BUTTON.x, 2 * START_BUTTON.y + 28}, {0, 380});
    auto* column = row->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 28;
    column->childAlignment = engine::ChildAlignment::MiddleCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;

    const engine::Color green = PaletteColor(ColorName::Green), gray = PaletteColor(ColorName::Gray);
    SceneObject* continueButton = StartButton(row, "ContinueButton", "Continue", gray, GameState::Levels);
    SceneObject* newGameButton = StartButton(row, "NewGameButton", "New Game", green, GameState::Packages);
    continueButton->SetActive(false);  // until there is a game to continue

    auto* controller = row->AddComponent<UITemplate::StartButtonsController>();
    controller->_continueButton = continueButton;
    controller->_newGameButton = newGameButton;
    controller->_greenColor = green;
    controller->_grayColor = gray;
    row->AddComponent<StartButtonsOnShow>()->_startButtonsController = controller;
}

void BuildBottomButtons(SceneObject* content) {
    struct Entry {
        const char* name;
        const char* icon;
        ColorName tint;
        GameState next;
    };
    const Entry entries[] = {
        {"SettingsButton", "Sprites/Icons/icon_settings", ColorName::Gray, GameState::Settings},
        {"StatisticsButton", "Sprites/Icons/icon_statistics", ColorName::Blue, GameState::Statistics},
        {"LeaderBoardsButton", "Sprites/Icons/icon_leaderboards", ColorName::Purple, GameState::LeaderBoards},
        {"WheelButton", "Sprites/Icons/icon_wheel", ColorName::Orange, GameState::Wheel},
    };
    constexpr float gap = 44;
    const float width = 4 * ROUND_BUTTON + 3 * gap;
    SceneObject* row = Place(content, "BottomButtons", {0.5f, 0}, {width, 120}, {0, 80});
    for (int i = 0; i < 4; ++i) {
        const Entry& s = entries[i];
        SceneObject* button =
            RoundButton(row, s.name, s.icon, PaletteColor(s.tint), {0, 0.5f},
                        {ROUND_BUTTON / 2 + static_cast<float>(i) * (ROUND_BUTTON + gap), 0});
        AddStateButton(button, s.next, false);
    }
}

// The ghost's place; the mascot's animation takes it over.
void BuildMascot(SceneObject* content) {
    SceneObject* mascot = Place(content, "Mascot", {0.5f, 1}, {256, 288}, {0, -210});
    AddIcon(mascot, "Shadow", "Sprites/Ghost/ghost_shadow", {192, 40}, {0, -144 - 36}, White(), {0.5f, 0.5f})
        ->color.a = 0.8f;
    AddIcon(mascot, "Ghost", "Sprites/Ghost/ghost", {256, 288}, {0, 0}, White());
}

}  // namespace

void BuildHomeScreen(SceneObject* homePanel) {
    if (!homePanel) return;
    SceneObject* content = homePanel->Find("Content");
    if (!content) return;
    // Home has no back button: the title bar carries the game's name, large.
    if (SceneObject* title = homePanel->Find("Title")) {
        title->Rect().SetSizeDelta({CANVAS_WIDTH - 2 * MARGIN, TITLE_BAR + 40});
        title->Rect().SetAnchoredPosition({0, -TITLE_BAR / 2 - 36});
        if (auto* text = title->GetComponent<engine::Text>()) FitOneLine(text, 120, 60);
    }
    // The home screen stands on the background itself, not on a card.
    if (auto* card = content->GetComponent<engine::Image>()) card->SetEnabled(false);

    BuildMascot(content);
    BuildStartButtons(content);
    BuildBottomButtons(content);
}
