/*
 * Builds the three leaderboard panels as object trees and hands their manager components pointers
 * to the pieces they fill in later. Each builder works inside the panel's "Content" child and adds
 * nothing when the panel is null or has no such child. Repeated items, the package button and the
 * score row, are made once as parentless objects and given to a manager as its prefab, while fixed
 * items are placed directly. Call each builder once per panel, since none checks for what an
 * earlier call added.
 */
#include "scene/LeaderBoardScreens.h"

#include <memory>

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/screens/GooglePlayMessage.h"
#include "services/screens/LeaderBoardButtonController.h"
#include "services/screens/LeaderBoardManager.h"
#include "services/screens/LeaderBoardsManager.h"
#include "services/screens/LeaderboardElement.h"
#include "services/screens/SingleLeaderBoardButton.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float INSET = 16;
constexpr float ROW_HEIGHT = 76;
constexpr float ROW_WIDTH = 620;
constexpr float NICKNAME_WIDTH = 400;

// Hands the same button back, so a call that creates a button can be wrapped in this one.
engine::SceneObject* WithSound(engine::SceneObject* button) {
    button->AddComponent<UITemplate::PlaySoundButton>();
    return button;
}

// A package's button: a pill in the package's colour with its translated name.
std::shared_ptr<SceneObject> PackageBoardButton() {
    auto button = std::make_shared<SceneObject>("LeaderBoardButton");
    button->Rect().Place({0.5f, 1}, {520, 128});
    auto* controller = button->AddComponent<UITemplate::LeaderBoardButtonController>();
    controller->_difficultyImage = AddImage(button.get(), "Sprites/Buttons/button_pill", White(), true);
    button->AddComponent<engine::Button>();
    button->AddComponent<UITemplate::PlaySoundButton>();
    // Repeats the rect's 520 by 128 for the column that lays the buttons out; change both
    // together, and the Top10Button's size with them.
    auto* layout = button->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = 128;
    layout->preferredWidth = 520;
    // The caption leaves 28 units free at each end of the pill, (520 - 464) / 2, and sits 8 units
    // above its middle.
    controller->_difficultyText =
        AddText(Place(button.get(), "Caption", {0.5f, 0.5f}, {464, 77}, {0, 8}), "", 38, Ink(), true);
    FitOneLine(controller->_difficultyText, 38, 22);
    return button;
}

// Callers pass the same edge as anchor and pivot, so `x` is the gap from that edge: positive from
// the left, negative from the right. The box is 60 high, which leaves 8 units above and below it
// in the row.
engine::Text* RowText(SceneObject* row, const char* name, Vec2 anchor, float width, float x, Vec2 pivot,
                      engine::TextAnchor align) {
    SceneObject* o = Place(row, name, anchor, {width, ROW_HEIGHT - 16}, {x, 0}, pivot);
    auto* text = AddLabel(o, "", 32, White());
    text->SetAlignment(align);
    return text;
}

// One score row: rank, cup, nickname and score on a faint band.
std::shared_ptr<SceneObject> ScoreRow() {
    auto row = std::make_shared<SceneObject>("Highscore");
    row->Rect().Place({0.5f, 1}, {ROW_WIDTH, ROW_HEIGHT});
    // Hit by taps, so the list scrolls under a finger and a script can wait for a row.
    AddImage(row.get(), "Sprites/Cards/panel", engine::Color(1, 1, 1, 0.08f), true);
    row->AddComponent<engine::LayoutElement>()->preferredHeight = ROW_HEIGHT;
    auto* element = row->AddComponent<UITemplate::LeaderboardElement>();
    // Rank 8..64, cup 70..110, nickname 116..516, score to 16 from the right end.
    element->_number =
        RowText(row.get(), "Number", {0, 0.5f}, 56, 8, {0, 0.5f}, engine::TextAnchor::MiddleRight);
    FitOneLine(element->_number, 32, 18);
    element->_cupImage = &AddIcon(row.get(), "Cup", "Sprites/Icons/icon_cup", {40, 40}, {70 + 20, 0},
                                  PaletteColor(ColorName::Yellow), {0, 0.5f})
                              ->Object();
    // The cut rule reads the nickname's size delta: 400 units keep 8 characters.
    element->_nickname = RowText(row.get(), "Nickname", {0, 0.5f}, NICKNAME_WIDTH, 116, {0, 0.5f},
                                 engine::TextAnchor::MiddleLeft);
    // A row is a copy of this one, where the style's own size would win: all three at 32.
    FitOneLine(element->_nickname, 32, 18);
    // The score gets what the nickname leaves: 620 - 516 - 16 = 88 units, from 516 to 604. A wider
    // nickname or a later start narrows it by as much.
    element->_score = RowText(row.get(), "Score", {1, 0.5f}, ROW_WIDTH - 516 - 16, -16, {1, 0.5f},
                              engine::TextAnchor::MiddleRight);
    FitOneLine(element->_score, 32, 18);
    element->_score->Object().AddComponent<engine::LayoutElement>();
    return row;
}

}  // namespace

void LeaderBoardScreens::BuildList(SceneObject* panel) {
    SceneObject* content = panel ? panel->Find("Content") : nullptr;
    if (!content) return;
    SceneObject* top = WithSound(PillButton(content, "Top10Button", "Top 10", PaletteColor(ColorName::Blue),
                                            {0.5f, 1}, {0, -120}, {520, 128}));
    // This is a separate string from the caption given above: rewording the caption leaves the
    // board's key as it is.
    top->AddComponent<UITemplate::SingleLeaderBoardButton>()->_leaderBoard = "Top 10";

    SceneObject* boards = SceneObject::Create("Boards", content);
    // The fourth value is the top inset: the button's centre is 120 down and half its height is
    // 64, so it ends at 184, and a gap of 24 starts the boards at 208. The 8 added at the bottom
    // clears the content card's lip.
    boards->Rect().Stretch(INSET, INSET + 8, INSET, 120 + 64 + 24);
    auto* column = boards->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 22;
    // Without forced expansion a few buttons keep their own size and gather at the top, instead of
    // being spread or stretched over the whole area.
    column->childForceExpandHeight = false;
    column->childForceExpandWidth = false;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    auto* manager = boards->AddComponent<UITemplate::LeaderBoardsManager>();
    manager->_leaderBoardsPrefab = PackageBoardButton();
    // The manager's own object is the parent, so buttons put there fall under the column layout
    // above.
    manager->_parent = boards;
}

void LeaderBoardScreens::BuildBoard(SceneObject* panel) {
    SceneObject* content = panel ? panel->Find("Content") : nullptr;
    if (!content) return;
    // Sits on the content rather than on the list, as it also holds the title and the empty text,
    // which lie outside the list.
    auto* manager = content->AddComponent<UITemplate::LeaderBoardManager>();
    if (SceneObject* title = panel->Find("Title"))
        manager->_gameModeText = title->GetComponent<MultiLanguage::MultiLanguageText>();

    SceneObject* list = ScrollList(content, "Rows", INSET, INSET + 8, INSET, INSET);
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8;
    column->padding = {.left = 4, .right = 4, .top = 4, .bottom = 8};
    column->childForceExpandHeight = false;
    manager->_contentTransform = list;
    manager->_highScorePrefab = ScoreRow();

    // The line and the player's block are list children made before any score row exists, so
    // building them here does not place them below the rows. The manager gets both objects for
    // that.
    SceneObject* line = Place(list, "Line", {0.5f, 1}, {ROW_WIDTH, 6});
    AddImage(line, nullptr, Secondary())->raycastTarget = false;
    line->AddComponent<engine::LayoutElement>()->preferredHeight = 6;
    manager->_lineTransform = line;

    SceneObject* own = Place(list, "YourScore", {0.5f, 1}, {ROW_WIDTH, ROW_HEIGHT});
    AddImage(own, "Sprites/Cards/card", PaletteColor(ColorName::Yellow), true)->raycastTarget = false;
    own->AddComponent<engine::LayoutElement>()->preferredHeight = ROW_HEIGHT;
    manager->_yourScoreTransform = own;
    // The two texts share the block without overlapping: this one runs from 24 to 444, and the
    // rank from 620 - 16 - 160 = 444 to 604. Widening one means narrowing the other.
    SceneObject* place = Place(own, "YouOnPlaceText", {0, 0.5f}, {420, ROW_HEIGHT - 16}, {24, 0}, {0, 0.5f});
    auto* placeText = AddLabel(place, "", 32, Ink(), "Label");
    placeText->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(placeText, 32, 18);
    manager->_youOnPlaceText = placeText;
    SceneObject* rank = Place(own, "YourRankText", {1, 0.5f}, {160, ROW_HEIGHT - 16}, {-16, 0}, {1, 0.5f});
    auto* rankText = AddLabel(rank, "", 32, Ink());
    rankText->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(rankText, 32, 18);  // as the place beside it, not the style's 40
    manager->_yourRankText = rankText;

    // A child of the content, not of the list, so the column layout does not move it and it stays
    // near the middle.
    SceneObject* empty = Place(content, "EmptyText", {0.5f, 0.5f}, {520, 160}, {0, 40});
    auto* emptyText = AddText(empty, "No Scores", 32, Secondary(), false, "Body");
    emptyText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    emptyText->SetBestFit(true, 20, 32);
    manager->_emptyText = emptyText;
    empty->SetActive(false);
}

void LeaderBoardScreens::BuildPrompt(SceneObject* panel) {
    SceneObject* card = panel ? panel->Find("Content") : nullptr;
    if (!card) return;
    // Created before the buttons because both bind their clicks to this pointer; it lives on the
    // panel that also contains them.
    auto* prompt = panel->AddComponent<UITemplate::GooglePlayMessage>();
    auto* message =
        AddText(Place(card, "Message", {0.5f, 1}, {520, 260}, {0, -265}), "", 30, White(), false, "Body");
    // Midway between the title and the buttons, whatever its number of lines.
    message->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    message->SetBestFit(true, 20, 30);
    prompt->_multiLanguageText = message;

    SceneObject* connect = WithSound(
        PillButton(card, "ConnectButton", "Connect", PaletteColor(ColorName::Green), {0.5f, 0}, {0, 240}));
    connect->GetComponent<engine::Button>()->onClick.Add<&UITemplate::GooglePlayMessage::ConnectToGooglePlay>(
        prompt);
    SceneObject* decline = WithSound(
        PillButton(card, "DeclineButton", "Not Now", PaletteColor(ColorName::Gray), {0.5f, 0}, {0, 100}));
    decline->GetComponent<engine::Button>()->onClick.Add<&UITemplate::GooglePlayMessage::Decline>(prompt);
    // Declining thus does two things, the handler above and this state button. Connect has no
    // state button, so its click leaves any closing to the handler.
    AddStateButton(decline, UITemplate::GameState::None, true);
}
