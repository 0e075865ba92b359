/*
 * Builds the game's object tree in code: the manager object with its services, the canvas, one
 * panel for each state in a table, then the contents of the panels. The panels are made first,
 * hidden and registered with the UiManager, so that the screen builders can be handed theirs.
 * Sibling order on the canvas is drawing order, and several steps depend on it: full screens, then
 * the advert banner, then the overlay panels, then the screens built over them. AddPanelAnimator
 * gives a panel its swap animations from one shared set of clips.
 */
#include "scene/GameScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/ChangeStateButton.h"
#include "flow/GameManager.h"
#include "flow/ScreenshotMaker.h"
#include "flow/Sound.h"
#include "flow/UiManager.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "progress/GamePresets.h"
#include "progress/screens/WheelController.h"
#include "scene/ConsentScreen.h"
#include "scene/EndGameScreen.h"
#include "scene/GamePlayScreen.h"
#include "scene/HomeScreen.h"
#include "scene/HouseAdScreens.h"
#include "scene/HowToPlayScreen.h"
#include "scene/LanguagesScreen.h"
#include "scene/LeaderBoardScreens.h"
#include "scene/LevelClearScreen.h"
#include "scene/LevelsScreen.h"
#include "scene/LoaderPrefab.h"
#include "scene/PackagesScreen.h"
#include "scene/PauseScreen.h"
#include "scene/RankScreen.h"
#include "scene/RateScreen.h"
#include "scene/SceneKit.h"
#include "scene/SettingsScreen.h"
#include "scene/StatisticsScreen.h"
#include "scene/WheelScreen.h"
#include "sdk/HouseAdService.h"
#include "services/AdManager.h"
#include "services/ConsentCard.h"
#include "services/SettingsManager.h"
#include "services/SocialFunctions.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using UITemplate::GameState;

using namespace SceneKit;

// Quadratic ease-out from v0 to v1 over `seconds`: a Hermite key pair with the start
// slope 2 (v1 - v0) / seconds and a flat end reproduces it exactly.
AnimationCurve EaseOut(float seconds, float v0, float v1) {
    // A key is time, value, slope in, slope out. From 0 to 1 in 0.3 s the start slope is 2 / 0.3,
    // about 6.67, and the value halfway is 0.75. `seconds` is a divisor and must not be zero.
    return AnimationCurve{{0, v0, 0, 2 * (v1 - v0) / seconds}, {seconds, v1, 0, 0}};
}

// Each clip drives the same four properties, even those that do not change in it, so that it
// undoes what an earlier clip left. After "hide" the scale is 0.95; "show" goes from 1 to 1 and
// thereby restores it.
std::shared_ptr<const AnimationClip> PanelClip(const char* name, float seconds, float alpha0, float alpha1,
                                               float y0, float y1, float scale0, float scale1) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimProperty::GroupAlpha, EaseOut(seconds, alpha0, alpha1));
    clip->SetCurve("", AnimProperty::AnchoredY, EaseOut(seconds, y0, y1));
    clip->SetCurve("", AnimProperty::ScaleX, EaseOut(seconds, scale0, scale1));
    clip->SetCurve("", AnimProperty::ScaleY, EaseOut(seconds, scale0, scale1));
    return clip;
}

// "show" fades in while rising 40 units, "hide" fades out while shrinking to 95%, and "firstShow"
// fades in while growing from 95% without moving.
struct PanelClips {
    std::shared_ptr<const AnimationClip> show = PanelClip("show", 0.3f, 0, 1, -40, 0, 1, 1);
    std::shared_ptr<const AnimationClip> hide = PanelClip("hide", 0.25f, 1, 0, 0, 0, 1, 0.95f);
    std::shared_ptr<const AnimationClip> firstShow = PanelClip("firstShow", 0.35f, 0, 1, 0, 0, 0.95f, 1);
};
const PanelClips& Clips() {
    // Built on the first call and kept until the program ends; the animators share these const
    // clips instead of making their own.
    static const PanelClips clips;
    return clips;
}

// States shown over the screen below them: a dimmed backdrop and a centred card.
bool IsOverlay(GameState s) {
    // Two places depend on this list: BuildPanel gives these states the centred card, and
    // BuildGameScene moves their panels behind the full screens in sibling order, which draws them
    // on top.
    return s == GameState::Pause || s == GameState::Rate || s == GameState::Languages ||
           s == GameState::GamePlatformMessage;
}

// Returns a hidden panel named after its state, with a CanvasGroup for the clips' alpha curve and
// a "Content" child for the screen builders. In an overlay "Title" is a child of Content; in a
// full screen it is a child of the panel itself.
SceneObject* BuildPanel(SceneObject* canvas, GameState state, const std::string& title) {
    SceneObject* panel = SceneObject::Create(UITemplate::GameStateName(state), canvas);
    panel->Rect().Stretch();
    panel->AddComponent<engine::CanvasGroup>();
    AddPanelAnimator(*panel);

    SceneObject* content;
    if (IsOverlay(state)) {
        AddImage(panel, nullptr, Color(0, 0, 0, 0.55f));  // also keeps taps off the screen below
        content = Place(panel, "Content", {0.5f, 0.5f}, {600, 720}, {0, 0});
        AddImage(content, "Sprites/Cards/panel", Color::White(), true);
        FitOneLine(AddText(Place(content, "Title", {0.5f, 1}, {560, 100}, {0, -70}), title, 56,
                           Color::White(), true, "Title"),
                   56, 28);
    } else {
        AddText(Place(panel, "Title", {0.5f, 1}, {CANVAS_WIDTH, TITLE_BAR}, {0, -TITLE_BAR / 2}), title, 56,
                Color::White(), true, "Title");
        FitTitle(panel);
        content = SceneObject::Create("Content", panel);
        // EndGameScreen works out the middle of its card from these same two insets, so they have
        // to change together.
        FrameColumn(content, MARGIN + BANNER_STRIP, TITLE_BAR + 16);
        AddImage(content, "Sprites/Cards/panel", Color::White(), true)->raycastTarget = false;
    }
    panel->SetActive(false);
    return panel;
}

// The advertising service behind AdManager, and the AdManager itself. The house
// service's clock follows the game's real time, so that its loads take as long in a
// headless run as in a window.
void BuildAdverts(engine::Scene& scene, SceneObject* canvas, Adverts adverts) {
    // Stays null for Adverts::None. The house advert screens are then not built either, and
    // AdManager is handed the null pointer.
    std::shared_ptr<sdk::HouseAdService> service;
    if (adverts != Adverts::None) {
        service = std::make_shared<sdk::HouseAdService>(
            HouseAdScreens::Build(canvas),
            adverts == Adverts::Fail ? sdk::HouseAdService::Fill::Fail : sdk::HouseAdService::Fill::House);
        // The hook outlives this function, so it holds the service weakly: it does not keep a
        // dropped service alive, and does nothing once the service is gone.
        scene.AddHook(engine::Scene::Phase::Input, [clock = std::weak_ptr(service)] {
            if (const auto s = clock.lock()) s->AdvanceClock(engine::Time::unscaledTime);
        });
    }
    // Set before the AdManager component is created, so that the service is already in place when
    // the component starts.
    UITemplate::AdManager::SetService(service);
    scene.CreateObject("AdManager")->AddComponent<UITemplate::AdManager>();
}

}  // namespace

// A trigger and its state share one name, and it works from any state, so a hide can cut into a
// show that is still running. The "idle" state has no clip and moves nothing.
void AddPanelAnimator(SceneObject& panel) {
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->useUnscaledTime = true;  // swaps run in real time, also while the game is paused
    animator->AddState("idle", nullptr);
    animator->AddState("show", Clips().show);
    animator->AddState("hide", Clips().hide);
    animator->AddState("firstShow", Clips().firstShow);
    animator->AddAnyStateTransition("show", "show");
    animator->AddAnyStateTransition("hide", "hide");
    animator->AddAnyStateTransition("firstShow", "firstShow");
}

// Call it once on a scene without these objects. The order of the steps matters: panels before
// their builders, overlays moved after the full screens, and the banner placed when both are
// settled.
void BuildGameScene(engine::Scene& scene, Adverts adverts) {
    LoaderPrefab::Register();
    SceneObject* manager = scene.CreateObject("GameManager");
    manager->AddComponent<UITemplate::GameManager>();
    manager->AddComponent<UITemplate::SocialFunctions>();
    manager->AddComponent<MultiLanguage::MultiLanguageManager>();
    // The difficulties are loaded here, ahead of the screens, so a screen builder can already read
    // them.
    manager->AddComponent<UITemplate::GamePresets>()->Difficulties =
        UITemplate::GamePresets::LoadDifficulties();
    manager->AddComponent<UITemplate::ScreenshotMaker>();
    manager->AddComponent<UITemplate::WheelController>();
    auto* clips = manager->AddComponent<Sound>();
    clips->Star1 = engine::AudioClip::Load("Sounds/Star1");
    clips->Star2 = engine::AudioClip::Load("Sounds/Star2");
    clips->Star3 = engine::AudioClip::Load("Sounds/Star3");
    clips->Slide = engine::AudioClip::Load("Sounds/Slide");
    clips->EndLevel = engine::AudioClip::Load("Sounds/EndLevel");

    const Color GRAY = PaletteColor(ColorName::Gray);

    SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->Rect().Stretch();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    AddBackdrop(canvas);

    struct PanelEntry {
        GameState state;
        const char* title;  // translate id
    };
    // A state must be listed here before a builder below can ask for its panel. The order also
    // sets which panel is drawn over which, separately among the full screens and among the
    // overlays.
    const PanelEntry panels[] = {
        {GameState::Home, "Bars"},
        {GameState::Settings, "Settings"},
        {GameState::Packages, "Packages"},
        {GameState::Levels, "Select Level"},
        {GameState::Wheel, "Daily Wheel"},
        {GameState::Statistics, "Statistics"},
        {GameState::Rank, "Rank"},
        {GameState::Pause, "Paused"},
        {GameState::LevelClear, "Level Complete"},
        {GameState::GamePlay, "Level"},
        {GameState::Rate, "Rate Us"},
        {GameState::Languages, "Choose Language"},
        {GameState::EndGame, "Pack Complete"},
        {GameState::LeaderBoard, "Top 10"},
        {GameState::LeaderBoards, "Leaderboards"},
        {GameState::GamePlatformMessage, "Sign In"},
    };
    auto* switcher = canvas->AddComponent<UITemplate::UiManager>();
    for (const PanelEntry& panel : panels)
        switcher->SetPanel(panel.state, BuildPanel(canvas, panel.state, panel.title));
    const auto panel = [&](GameState s) { return switcher->Panel(s); };

    BuildHomeScreen(panel(GameState::Home));
    BuildPackagesScreen(panel(GameState::Packages));
    BuildLevelsScreen(panel(GameState::Levels));
    BuildLanguagesScreen(panel(GameState::Languages));

    SettingsScreen::Build(panel(GameState::Settings));
    RateScreen::Build(panel(GameState::Rate));
    BuildStatisticsScreen(panel(GameState::Statistics));
    BuildRankScreen(panel(GameState::Rank));
    LeaderBoardScreens::BuildList(panel(GameState::LeaderBoards));
    LeaderBoardScreens::BuildBoard(panel(GameState::LeaderBoard));
    LeaderBoardScreens::BuildPrompt(panel(GameState::GamePlatformMessage));
    GamePlayScreen::Build(panel(GameState::GamePlay));
    // Follows GamePlayScreen::Build, which adds to the gameplay Content the CanvasGroup that the
    // pause screen uses.
    PauseScreen::Build(panel(GameState::Pause), panel(GameState::GamePlay));
    LevelClearScreen::Build(panel(GameState::LevelClear));
    EndGameScreen::Build(panel(GameState::EndGame));

    // Home, GamePlay, LevelClear and EndGame are left out and get no back button from this loop.
    // Rate and Languages get a pill on their card further down.
    for (GameState s :
         {GameState::Settings, GameState::Packages, GameState::Levels, GameState::Wheel,
          GameState::Statistics, GameState::Rank, GameState::LeaderBoard, GameState::LeaderBoards})
        BackButton(panel(s));
    // Has to follow the loop above, which makes the button that this screen takes over.
    BuildWheelScreen(panel(GameState::Wheel));  // its close button is the back button
    for (GameState s : {GameState::Rate, GameState::Languages}) {
        SceneObject* card = panel(s)->Find("Content");
        AddStateButton(PillButton(card, "BackButton", "Back", GRAY, {0.5f, 0}, {0, 100}), GameState::None,
                       true);
    }
    // The overlays follow every full screen, so that the advert banner can go between
    // them: above the screens, dimmed with the rest by an overlay's backdrop.
    SceneObject* firstOverlay = nullptr;
    // Moving each overlay to the end in turn keeps their table order: Pause, Rate, Languages,
    // GamePlatformMessage. firstOverlay ends up as Pause, the lowest of them.
    for (const PanelEntry& entry : panels) {
        if (!IsOverlay(entry.state)) continue;
        panel(entry.state)->SetAsLastSibling();
        if (!firstOverlay) firstOverlay = panel(entry.state);
    }
    // Built after the loop above; any earlier, the overlays moved to the end would be drawn over
    // it.
    BuildHowToPlayScreen(canvas);  // over every panel

    // The settings' consent switch opens the card again.
    UITemplate::ConsentCard* consent = BuildConsentScreen(canvas);
    // The panels are still inactive at this point, so the search has to include inactive objects,
    // which is what `true` asks for.
    if (auto* settings =
            panel(GameState::Settings)->GetComponentInChildren<UITemplate::SettingsManager>(true))
        settings->gdprScreen = &consent->Object();
    BuildAdverts(scene, canvas, adverts);
    // The banner comes from further back, so it takes the overlay's index and pushes the overlay
    // up by one: with Pause at 13, the banner becomes 13 and Pause 14. This has to wait until the
    // overlays have been moved, or the index would be out of date. Without a banner the order
    // stays as it is.
    if (SceneObject* banner = canvas->Find("AdBanner")) banner->SetSiblingIndex(firstOverlay->SiblingIndex());
}
