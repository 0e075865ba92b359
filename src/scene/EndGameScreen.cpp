/*
 * Lays out the end-game card inside a ready panel and hands the objects that change later to the
 * EndGameManager placed on that card. Most children are anchored to the card's top middle and
 * placed by their distance down from it, through FromTop. The share card is built last, as a
 * hidden overlay on the panel, while its ShareCard component sits on the content card, so hiding
 * the overlay does not deactivate the component's own object.
 */
#include "scene/EndGameScreen.h"

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeGroup.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/EndGameManager.h"
#include "services/screens/ShareCard.h"
#include "shared/GameState.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;
using State = UITemplate::GameState;

namespace {

// Diameter of the outer ring. The inner one is 44 smaller, which leaves a margin of 22 all round.
constexpr float RING = 300;
// Two of these side by side with a gap of 16 take 556 units of the card's width.
constexpr Vec2 HALF_PILL{270, 112};

// A point `y` units below the top of the card, `x` from its middle.
Vec2 FromTop(float x, float y) {
    return {x, -y};
}

// Both mascots get the same size and centre, so they lie on top of each other, and both are left
// active here.
SceneObject* Ghost(SceneObject* parent, const char* name, const char* sprite) {
    return &AddIcon(parent, name, sprite, {200, 225}, {0, 0}, White())->Object();
}

// A ring filled clockwise from the top, empty until the score presentation fills it.
engine::Image* Ring(SceneObject* parent, const char* name, engine::Color color, float size) {
    engine::Image* ring = AddIcon(parent, name, "Sprites/Cards/ring", {size, size}, {0, 0}, color);
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;  // the top
    ring->fillClockwise = true;
    ring->fillAmount = 0;
    return ring;
}

// Anchored to the top middle of the card, so `at` has to come from FromTop. It adds the click
// sound and nothing else; the caller attaches what the button does.
SceneObject* Pill(SceneObject* card, const char* name, const char* caption, engine::Color tint, Vec2 at,
                  Vec2 size = {440, 120}) {
    SceneObject* button = PillButton(card, name, caption, tint, {0.5f, 1}, at, size);
    button->AddComponent<UITemplate::PlaySoundButton>();
    return button;
}

// The share card over the whole screen: the screenshot, the text and what to do with them.
void BuildShareCard(SceneObject* panel, UITemplate::ShareCard* share) {
    // A child of the panel and not of the content card, so that it stretches over the whole panel.
    // It is created after Content and is therefore drawn above it.
    SceneObject* overlay = SceneObject::Create("ShareCard", panel);
    overlay->Rect().Stretch();
    AddImage(overlay, nullptr, engine::Color(0, 0, 0, 0.6f));  // keeps taps off the screen below
    SceneObject* card = Place(overlay, "Card", {0.5f, 0.5f}, {640, 1060}, {0, 20});
    AddImage(card, "Sprites/Cards/panel", White(), true);
    FitOneLine(AddText(Place(card, "Title", {0.5f, 1}, {480, 80}, FromTop(0, 60)), "Share", 48, White(), true,
                       "Title"),
               48, 28);
    SceneObject* close = RoundButton(card, "ShareCloseButton", "Sprites/Icons/icon_close",
                                     PaletteColor(ColorName::Gray), {1, 1}, {-64, -60}, BACK_BUTTON);
    close->GetComponent<engine::Button>()->onClick.Add<&UITemplate::ShareCard::Close>(share);

    // The tray is 11 wider and 16 taller than the picture, so it shows as a border of 5.5 at the
    // sides and 8 above and below. It ends 528 down the card, 10 above the share text.
    SceneObject* frame = Place(card, "PictureFrame", {0.5f, 1}, {236, 416}, FromTop(0, 320));
    AddImage(frame, nullptr, Tray())->raycastTarget = false;
    share->_picture = AddIcon(frame, "Picture", nullptr, {225, 400}, {0, 0}, White());
    share->_picture->preserveAspect = true;

    // Three lines at most: the store links are long.
    SceneObject* text = Place(card, "ShareText", {0.5f, 1}, {600, 104}, FromTop(0, 590));
    share->_shareText = AddLabel(text, "", 22, Secondary(), "Small");
    share->_shareText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    share->_shareText->SetBestFit(true, 14, 22);

    using Action = void (UITemplate::ShareCard::*)();
    // The outer lambda may capture by reference because it is used up within this function. The
    // inner one lives on in the button, so it copies the pointer and the method; a reference to
    // `method` would dangle.
    const auto action = [&](const char* name, const char* caption, Action method, float y) {
        SceneObject* b = Pill(card, name, caption, PaletteColor(ColorName::Blue), FromTop(0, y), {440, 104});
        b->GetComponent<engine::Button>()->onClick.Add(share, [share, method] { (share->*method)(); });
    };
    // The buttons are 104 high and 115 apart, which leaves 11 between them. The last one ends 982
    // down the card, 24 above the status line that is anchored to the bottom.
    action("CopyTextButton", "Copy Text", &UITemplate::ShareCard::CopyText, 700);
    action("SavePictureButton", "Save Picture", &UITemplate::ShareCard::SavePicture, 815);
    action("OpenFolderButton", "Open Folder", &UITemplate::ShareCard::OpenFolder, 930);
    share->_status =
        AddText(Place(card, "Status", {0.5f, 0}, {560, 44}, {0, 32}), "", 26, White(), false, "Label");
    // ShareCard is given the overlay and not the inner card, so switching it also switches the
    // backdrop that holds off taps.
    share->_card = overlay;
    overlay->SetActive(false);
}

}  // namespace

// Expects a panel as BuildPanel leaves it, with a "Content" child; without one nothing is built.
// Call it once for a panel, since a second call would add a second set of components and children.
void EndGameScreen::Build(SceneObject* panel) {
    SceneObject* card = panel->Find("Content");
    if (!card) return;
    // The heading stands on the card; the title bar stays empty.
    if (SceneObject* title = panel->Find("Title")) title->SetActive(false);
    // A card of its own height in the middle of the room between the title bar and the
    // banner: on a tall screen the card does not run on, empty, below its buttons.
    engine::RectTransform& frame = card->Rect();
    frame.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The width is read back and written unchanged, as is x below, so just the height and the
    // vertical place are replaced.
    frame.SetSizeDelta({frame.sizeDelta().x, EndGameScreen::CARD_HEIGHT});
    // Half the difference between the bottom and top insets that BuildPanel gives the column moves
    // the centre. Were they 140 below and 120 above, the card would sit 10 above the middle. A
    // change to the insets there has to be repeated here.
    frame.SetAnchoredPosition({frame.anchoredPosition().x, (MARGIN + BANNER_STRIP - TITLE_BAR - 16) / 2});

    auto* manager = card->AddComponent<UITemplate::EndGameManager>();
    // Has to be set before the heading is made, which takes its colour from this field.
    manager->_victoryColor = PaletteColor(ColorName::Green);

    auto* heading = AddText(Place(card, "Heading", {0.5f, 1}, {600, 90}, FromTop(0, 80)), "Well Done", 60,
                            manager->_victoryColor, true, "Heading");
    FitOneLine(heading, 60, 30);
    manager->_endGameText = heading;
    FitOneLine(AddText(Place(card, "PackLine", {0.5f, 1}, {560, 50}, FromTop(0, 150)), "Pack Complete", 32,
                       Secondary(), false, "Label"),
               32, 18);

    // The mascot inside the two score rings: the best score's, the current score's over it.
    SceneObject* circles = Place(card, "ScoreCircles", {0.5f, 1}, {RING, RING}, FromTop(0, 340));
    manager->_scoreCircles = circles;
    manager->_recordScoreCircle = Ring(circles, "RecordCircle", PaletteColor(ColorName::Yellow), RING);
    manager->_currentScoreCircle = Ring(circles, "CurrentCircle", PaletteColor(ColorName::Green), RING - 44);
    manager->_crazyGhost = Ghost(circles, "CrazyGhost", "Sprites/Ghost/ghost_crazy");
    manager->_discouragedGhost = Ghost(circles, "DiscouragedGhost", "Sprites/Ghost/ghost_discouraged");
    manager->_currentScoreText =
        AddLabel(Place(card, "CurrentScore", {0.5f, 1}, {300, 50}, FromTop(0, 515)), "", 40, White());

    // HomeButton and PackagesButton stand at the same place, 600 down, so the two must not be
    // shown together. The manager gets both objects.
    manager->_homeButton = Pill(card, "HomeButton", "Home", PaletteColor(ColorName::Green), FromTop(0, 600));
    AddStateButton(manager->_homeButton, State::Home, false);
    manager->_packagesButton =
        Pill(card, "PackagesButton", "Packages", PaletteColor(ColorName::Green), FromTop(0, 600));
    AddStateButton(manager->_packagesButton, State::Packages, false);

    // These come to -143 and 143: the left pill runs from -278 to -8 and the right one from 8 to
    // 278.
    const float left = -HALF_PILL.x / 2 - 8, right = HALF_PILL.x / 2 + 8;
    manager->_shareButton =
        Pill(card, "ShareButton", "Share", PaletteColor(ColorName::Blue), FromTop(left, 730), HALF_PILL);
    manager->_shareButton->GetComponent<engine::Button>()->onClick.Add<&UITemplate::EndGameManager::Share>(
        manager);
    manager->_storeButton = Pill(card, "StoreButton", "More Games", PaletteColor(ColorName::Blue),
                                 FromTop(right, 730), HALF_PILL);
    manager->_storeButton->GetComponent<engine::Button>()
        ->onClick.Add<&UITemplate::EndGameManager::OpenStore>(manager);

    // A click here has two effects: Restart on the manager, and the change to GamePlay through the
    // state button.
    manager->_restartButton =
        Pill(card, "RestartButton", "Restart", PaletteColor(ColorName::Gray), FromTop(left, 850), HALF_PILL);
    manager->_restartButton->GetComponent<engine::Button>()
        ->onClick.Add<&UITemplate::EndGameManager::Restart>(manager);
    AddStateButton(manager->_restartButton, State::GamePlay, false);
    manager->_rateButton =
        Pill(card, "RateButton", "Rate Us", PaletteColor(ColorName::Gray), FromTop(right, 850), HALF_PILL);
    AddStateButton(manager->_rateButton, State::Rate, false);
    // The four half pills form a grid: one caption size for all of them.
    auto* sizes = card->AddComponent<engine::TextSizeGroup>();
    // The wide Home and Packages pills stay out of the group, so their captions do not affect this
    // size. A pill without a "Caption" child is passed over.
    for (SceneObject* b :
         {manager->_shareButton, manager->_storeButton, manager->_restartButton, manager->_rateButton})
        if (SceneObject* caption = b->Find("Caption")) sizes->Add(caption->GetComponent<engine::Text>());

    BuildShareCard(panel, card->AddComponent<UITemplate::ShareCard>());
}
