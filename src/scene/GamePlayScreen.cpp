#include "scene/GamePlayScreen.h"

#include <string>

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "flow/GameMessages.h"
#include "localisation/FontStylePresets.h"
#include "localisation/MultiLanguageText.h"
#include "puzzle/BoardBuilder.h"
#include "puzzle/GamePlayManager.h"
#include "scene/SceneKit.h"
#include "shared/GameState.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The click every button of the screen makes.
SceneObject* Clicks(SceneObject* button) {
    button->AddComponent<UITemplate::PlaySoundButton>();
    return button;
}

// A point `y` units below the top of the screen, `x` from its middle.
Vec2 FromTop(float x, float y) {
    return {x, -y};
}

engine::HorizontalLayoutGroup* Row(SceneObject* o, float spacing, engine::ChildAlignment alignment) {
    auto* row = o->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = alignment;
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return row;
}

void FixedWidth(SceneObject* o, float width) {
    auto* element = o->AddComponent<engine::LayoutElement>();
    element->preferredWidth = width;
}

// A pill of the given height, drawn as the full-size pill scaled down so that its round
// ends keep their shape.
engine::Image* SmallPill(SceneObject* parent, Vec2 size) {
    const float scale = size.y / 128;
    SceneObject* back = Place(parent, "Back", {0.5f, 0.5f}, {size.x / scale, 128});
    back->Rect().SetLocalScale({scale, scale});
    engine::Image* image = AddImage(back, "Sprites/Buttons/button_pill", White(), true);
    image->raycastTarget = false;
    return image;
}

// The title bar: the pause button where other screens have their back button, the
// level's title, and the coins.
void BuildHeader(SceneObject* panel) {
    SceneObject* pause = RoundButton(
        panel, "PauseButton", "Sprites/Icons/icon_pause", PaletteColor(ColorName::Gray), FRAME_TOP,
        {FRAME_LEFT + MARGIN + RoundButtonSize(BACK_BUTTON).x / 2, -TITLE_BAR / 2 - 4}, BACK_BUTTON);
    AddStateButton(Clicks(pause), UITemplate::GameState::Pause, false);
    FitTitle(panel);
    TitleCoins(panel);
}

void BuildPackageRow(SceneObject* content, GamePlayManager* manager) {
    SceneObject* row = Place(content, "PackageRow", {0.5f, 1}, {460, 60}, FromTop(0, 152));

    SceneObject* badge = Place(row, "PackageBadge", {0.5f, 0.5f}, {290, 56}, {-85, 0});
    manager->_mainImageLevel = SmallPill(badge, {290, 56});
    auto* name = AddText(Place(badge, "PackageName", {0.5f, 0.5f}, {250, 44}, {0, 3}), "", 28, Ink(), true);
    FitOneLine(name, 28, 16);
    manager->_difficultyText = name;

    SceneObject* stars = Place(row, "Stars", {0.5f, 0.5f}, {160, 56}, {150, 0});
    manager->_secondImageLevel = SmallPill(stars, {160, 56});
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-44.0f + 44.0f * static_cast<float>(i), 3};
        AddIcon(stars, "StarSlot" + std::to_string(i), "Sprites/Items/star", {34, 34}, at,
                PaletteColor(ColorName::Gray, ColorShade::Dark));
        manager->_stars.push_back(AddIcon(stars, "Star" + std::to_string(i), "Sprites/Items/star", {34, 34},
                                          at, PaletteColor(ColorName::Yellow)));
    }
}

void BuildButtons(SceneObject* content, GamePlayManager* manager) {
    SceneObject* row =
        Place(content, "Buttons", {0.5f, 1}, {600, 120}, FromTop(0, GamePlayScreen::BUTTONS_Y));
    auto* layout = Row(row, 56, engine::ChildAlignment::MiddleCenter);
    layout->childControlWidth = false;

    SceneObject* restart = RoundButton(row, "RestartButton", "Sprites/Icons/icon_restart",
                                       PaletteColor(ColorName::Blue), {0.5f, 0.5f}, {});
    Clicks(restart)->GetComponent<engine::Button>()->onClick.Add<&GamePlayManager::OnRestart>(manager);

    SceneObject* hint = RoundButton(row, "HintButton", "Sprites/Icons/icon_hint",
                                    PaletteColor(ColorName::Yellow), {0.5f, 0.5f}, {});
    if (SceneObject* icon = hint->Find("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>()) image->color = Ink();  // ink on yellow
    Clicks(hint)->GetComponent<engine::Button>()->onClick.Add<&GamePlayManager::OnHint>(manager);
    manager->_hintSound = engine::AudioClip::Load("Sounds/Hint");
    manager->_hintButton = hint;
    manager->_hintIcon = hint->Find("Icon");
    // The price under the button: a coin and the number.
    SceneObject* price = Place(hint, "HintPrice", {0.5f, 0}, {120, 36}, {0, -22});
    Row(price, 6, engine::ChildAlignment::MiddleCenter);
    FixedWidth(&AddIcon(price, "PriceIcon", "Sprites/Items/coin", {30, 30}, {}, White())->Object(), 30);
    auto* amount = AddLabel(Place(price, "PriceText", {0.5f, 0.5f}, {60, 36}),
                            std::to_string(manager->NumCoinForHint), 24, White(), "Small");
    amount->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    manager->_hintPrice = amount;

    // The free hint: a rewarded video first when one is ready.
    SceneObject* video = RoundButton(row, "VideoHintButton", "Sprites/Icons/icon_video",
                                     PaletteColor(ColorName::Green), {0.5f, 0.5f}, {});
    Clicks(video)->GetComponent<engine::Button>()->onClick.Add<&GamePlayManager::ShowRewarded>(manager);
    SceneObject* free = Place(video, "FreeCaption", {0.5f, 0}, {150, 36}, {0, -22});
    FitOneLine(AddText(free, "Free Hint", 24, White(), true, "Small"), 24, 14);
}

// A message for a moment (GameMessages), passing taps through: over the header's figures
// between the title bar and the board, which it must not hide as play starts.
void BuildMessages(SceneObject* content) {
    constexpr float TOP = 116, BOTTOM = GamePlayScreen::BOARD_TOP - 4;  // the package row starts at 122
    SceneObject* panel =
        Place(content, "Messages", {0.5f, 1}, {640, BOTTOM - TOP}, FromTop(0, (TOP + BOTTOM) / 2));
    AddImage(panel, "Sprites/Cards/panel", engine::Color(0.05f, 0.1f, 0.15f, 1), true)->raycastTarget = false;
    auto* text =
        AddText(Place(panel, "Text", {0.5f, 0.5f}, {600, 80}, {0, 2}), "", 34, White(), true, "Label");
    FitOneLine(text, 34, 18);
    auto* messages = content->AddComponent<UITemplate::GameMessages>();
    messages->_messages = panel;
    messages->_text = text;
    messages->_defaultStylePreset = MultiLanguage::FontStylePresets::Find("Label");
    messages->_bigStylePreset = MultiLanguage::FontStylePresets::Find("Heading");
    panel->SetActive(false);
}

}  // namespace

void GamePlayScreen::Build(SceneObject* panel) {
    SceneObject* content = panel->Find("Content");
    if (!content) return;
    // The board sits on the screen's own background: no card, and the whole screen to lay
    // out. A screen taller than the reference keeps the layout's shape in its middle, so
    // the board stays between the header and the controls and the controls come nearer
    // the thumb instead of the bottom third staying empty.
    content->Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    content->Rect().SetPivot({0.5f, 0.5f});
    content->Rect().SetSizeDelta({0, CANVAS_HEIGHT});
    content->Rect().SetAnchoredPosition({0, 0});
    if (auto* card = content->GetComponent<engine::Image>()) card->SetEnabled(false);
    content->AddComponent<engine::CanvasGroup>();
    auto* manager = content->AddComponent<GamePlayManager>();

    BuildHeader(panel);
    if (SceneObject* title = panel->Find("Title")) {
        if (auto* text = title->GetComponent<MultiLanguage::MultiLanguageText>()) {
            text->SetTranslateId("");  // the manager writes "Level 7" in the language
            manager->_textLevel = text;
        }
    }
    BuildPackageRow(content, manager);

    auto* moves =
        AddLabel(Place(content, "MoveText", {0.5f, 1}, {400, 72}, FromTop(0, 216)), "0/0", 60, White());
    FitOneLine(moves, 60, 40);

    SceneObject* best = Place(content, "BestRow", {0.5f, 1}, {400, 40}, FromTop(0, 264));
    Row(best, 10, engine::ChildAlignment::MiddleCenter);
    AddText(Place(best, "BestCaption", {0.5f, 0.5f}, {200, 40}), "Best", 28, Secondary(), false, "Label")
        ->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    auto* bestValue =
        AddLabel(Place(best, "BestMoveText", {0.5f, 0.5f}, {80, 40}), "", 28, Secondary(), "Label");
    bestValue->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

    SceneObject* holder =
        Place(content, "BoardHolder", {0.5f, 1}, {BoardBuilder::FRAME_SIZE, BoardBuilder::FRAME_SIZE},
              FromTop(0, BOARD_TOP + BoardBuilder::FRAME_SIZE / 2));
    BoardBuilder::Options options;
    options.moveText = moves;
    options.bestMoveText = bestValue;
    BoardBuilder::BuildBoard(holder, options);

    BuildButtons(content, manager);
    BuildMessages(content);
}
