#include "scene/HomeScreen.h"

#include <limits>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/ChangeStateButton.h"
#include "mascot/GhostAnimatorController.h"
#include "progress/screens/HomeUiManager.h"
#include "progress/screens/StarEasterEggCollection.h"
#include "progress/screens/StartButtonsController.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::SceneObject;
using engine::Vec2;
using UITemplate::GameState;

namespace {

constexpr Vec2 START_BUTTON{520, 128};

// Quadratic ease-out from (t0, v0) to (t1, v1), held before and after.
AnimationCurve EaseOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 2 * (v1 - v0) / (t1 - t0)}, {t1, v1, 0, 0}};
}

// On from `t`: a step for on/off properties.
AnimationCurve OnFrom(float t, float end) {
    return AnimationCurve{{0, 0, 0, std::numeric_limits<float>::infinity()}, {t, 1, 0, 0}, {end, 1, 0, 0}};
}

// A start button's entrance and exit: a fade of its group, in real time (the home
// screen also opens while the game is paused). A hidden button takes no taps; a shown
// one takes them a few frames into its fade, once the intro has let go of the screen.
std::shared_ptr<const AnimationClip> FadeClip(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimProperty::GroupAlpha, EaseOut(0, from, seconds, to));
    // Neither a pointer nor the keyboard reaches a hidden button. The keyboard may from the
    // start of the show (so the button does not fade in with its disabled look); taps only a
    // few frames in.
    const bool showing = to > from;
    clip->SetCurve("", AnimProperty::GroupRaycasts,
                   showing ? OnFrom(0.1f, seconds) : AnimationCurve::Constant(0, seconds, 0));
    clip->SetCurve("", AnimProperty::GroupInteractable,
                   AnimationCurve::Constant(0, seconds, showing ? 1 : 0));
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

UITemplate::StartButtonsController* BuildStartButtons(SceneObject* content) {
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
    return controller;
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
    row->AddComponent<engine::CanvasGroup>();  // the intro fades it in
    for (int i = 0; i < 4; ++i) {
        const Entry& s = entries[i];
        SceneObject* button =
            RoundButton(row, s.name, s.icon, PaletteColor(s.tint), {0, 0.5f},
                        {ROUND_BUTTON / 2 + static_cast<float>(i) * (ROUND_BUTTON + gap), 0});
        AddStateButton(button, s.next, false);
    }
}

// Where the mascot rests: the built entrance ends at (-15, 100) in its holder.
constexpr Vec2 GHOST_REST{-15, 100};
constexpr Vec2 GHOST_SIZE{256, 288};
constexpr Vec2 GHOST_PLACE{0, -210};  // its centre below the top of the content

// The mascot: a holder, the ghost in it (the entrance moves and scales the ghost), and
// its body hovering gently (paused while the entrance is prepared).
UITemplate::GhostAnimatorController* BuildMascot(SceneObject* content) {
    AddIcon(content, "MascotShadow", "Sprites/Ghost/ghost_shadow", {192, 40},
            {0, GHOST_PLACE.y - GHOST_SIZE.y / 2 - 36}, White(), {0.5f, 1})
        ->color.a = 0.8f;
    SceneObject* holder = Place(content, "Mascot", {0.5f, 1}, GHOST_SIZE,
                                {GHOST_PLACE.x - GHOST_REST.x, GHOST_PLACE.y - GHOST_REST.y});
    SceneObject* ghost = Place(holder, "Ghost", {0.5f, 0.5f}, GHOST_SIZE, GHOST_REST);
    auto* animation = ghost->AddComponent<engine::Animation>();
    animation->playAutomatically = false;  // the entrance plays when the intro asks
    animation->useUnscaledTime = true;
    animation->AddClip(std::make_shared<AnimationClip>("GhostNull"), "GhostNull");

    SceneObject* body = &AddIcon(ghost, "Body", "Sprites/Ghost/ghost", GHOST_SIZE, {0, 0}, White())->Object();
    auto hover = std::make_shared<AnimationClip>("hover", AnimationClip::Wrap::Loop);
    hover->SetCurve("", AnimProperty::AnchoredY,
                    AnimationCurve{{0, 0, 0, 0}, {1.4f, 8, 0, 0}, {2.8f, 0, 0, 0}});
    auto* bob = body->AddComponent<engine::Animator>();
    bob->useUnscaledTime = true;
    bob->AddState("hover", hover);

    auto* controller = ghost->AddComponent<UITemplate::GhostAnimatorController>();
    controller->_mainAnimator = bob;
    return controller;
}

// The hidden star in the top right corner, with the burst its "show" throws.
void BuildStar(SceneObject* homePanel) {
    SceneObject* star =
        Place(homePanel, "Star", FRAME_TOP, {88, 88}, {FRAME_RIGHT - MARGIN - 44, -MARGIN - 44});
    AddImage(star, nullptr, engine::Color(1, 1, 1, 0));  // the touch target, larger than the star
    star->AddComponent<engine::CanvasGroup>();           // the intro fades it in
    AddIcon(star, "Icon", "Sprites/Items/star_full", {44, 44}, {0, 0}, White())->color.a = 0.45f;

    SceneObject* burstObject = Place(star, "StarBurst", {0.5f, 0.5f}, {0, 0});
    auto* burst = burstObject->AddComponent<engine::ParticleSystem>();
    burst->looping = false;
    burst->playOnAwake = false;
    burst->rateOverTime = 0;
    burst->startLifetime = {0.6f, 1.0f};
    burst->startSpeed = {220, 520};
    burst->startSize = {18, 34};
    burst->startRotation = {0, 360};
    burst->gravity = {0, -700};
    burst->startColorMin = PaletteColor(ColorName::Yellow);
    burst->startColorMax = PaletteColor(ColorName::Yellow, ColorShade::Light);
    burst->colorOverLifeEnd = engine::Color(1, 1, 1, 0);
    burst->sprite = engine::Sprite::Load("Sprites/Items/star_full");

    // Idle: the burst's object is off. Show: the star swells, turns and glows, throws the
    // burst, and the burst's object stays on while its particles fly.
    constexpr float SHOW = 1.3f;
    auto idle = std::make_shared<AnimationClip>("idle");
    idle->SetCurve("StarBurst", AnimProperty::Active, AnimationCurve::Constant(0, 0.1f, 0));
    auto show = std::make_shared<AnimationClip>("show");
    const AnimationCurve swell{{0, 1, 0, 0}, {0.2f, 1.8f, 0, 0}, {0.6f, 1, 0, 0}};
    show->SetCurve("Icon", AnimProperty::ScaleX, swell);
    show->SetCurve("Icon", AnimProperty::ScaleY, swell);
    show->SetCurve("Icon", AnimProperty::Rotation, EaseOut(0, 0, 0.6f, -360));
    show->SetCurve("Icon", AnimProperty::ColorA,
                   AnimationCurve{{0, 0.45f, 0, 0}, {0.15f, 1, 0, 0}, {SHOW, 0.45f, 0, 0}});
    show->SetCurve("StarBurst", AnimProperty::Active, AnimationCurve::Constant(0, SHOW, 1));
    show->AddEvent(0.2f, "ShowParticles");
    auto* animator = star->AddComponent<engine::Animator>();
    animator->AddState("idle", idle);
    animator->AddState("show", show);
    animator->AddAnyStateTransition("show", "show");
    animator->AddExitTransition("show", "idle");

    star->AddComponent<UITemplate::StarEasterEggCollection>()->_particleSystem = burst;
}

// The first appearance of Home, an animation of the home panel whose events drive the
// hooks: the ghost is prepared while the screen is still clear (the canvas probe shows
// nothing then), flies in, and the start buttons appear as it lands.
std::shared_ptr<const AnimationClip> IntroClip() {
    constexpr float BUTTONS = 2.1f, END = 2.15f;
    auto clip = std::make_shared<AnimationClip>("firstShow");
    clip->SetCurve("", AnimProperty::GroupAlpha, EaseOut(0.2f, 0, 0.5f, 1));
    clip->SetCurve("", AnimProperty::ScaleX, AnimationCurve::Constant(0, END, 1));
    clip->SetCurve("", AnimProperty::ScaleY, AnimationCurve::Constant(0, END, 1));
    clip->SetCurve("", AnimProperty::AnchoredY, AnimationCurve::Constant(0, END, 0));
    clip->SetCurve("Title", AnimProperty::AnchoredY, EaseOut(0.25f, -40, 0.7f, -TITLE_BAR / 2 - 36));
    clip->SetCurve("Title", AnimProperty::ColorA, EaseOut(0.25f, 0, 0.7f, 1));
    clip->SetCurve("Content/MascotShadow", AnimProperty::ColorA, EaseOut(1.75f, 0, 2.1f, 0.8f));
    clip->SetCurve("Content/BottomButtons", AnimProperty::GroupAlpha, EaseOut(1.8f, 0, END, 1));
    clip->SetCurve("Star", AnimProperty::GroupAlpha, EaseOut(1.8f, 0, END, 1));
    clip->AddEvent(0, "SetupGhost");
    clip->AddEvent(0.05f, "PlayGhost");
    clip->AddEvent(BUTTONS, "PlayButtonsAnimation");
    clip->AddEvent(END, "UnlockAnimation");
    return clip;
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

    // Behind everything: the area whose taps count towards the intro's replay.
    SceneObject* background = SceneObject::Create("HomeBackground", homePanel);
    background->Rect().Stretch();
    background->SetAsFirstSibling();
    AddImage(background, nullptr, engine::Color(0, 0, 0, 0));

    UITemplate::GhostAnimatorController* ghost = BuildMascot(content);
    UITemplate::StartButtonsController* buttons = BuildStartButtons(content);
    BuildBottomButtons(content);
    BuildStar(homePanel);

    auto* home = homePanel->AddComponent<UITemplate::HomeUiManager>();
    home->_ghostAnimator = ghost;
    home->_startButtonsController = buttons;
    if (auto* animator = homePanel->GetComponent<engine::Animator>()) {
        animator->SetStateClip("firstShow", IntroClip());
        // Later returns home show the start buttons afresh: a game to continue may have
        // appeared meanwhile.
        for (const auto& state : animator->States())
            if (state.name == "show" && state.clip) {
                auto show = std::make_shared<AnimationClip>(*state.clip);
                show->AddEvent(0, "PlayButtonsAnimation");
                animator->SetStateClip("show", show);
                break;
            }
    }
}
