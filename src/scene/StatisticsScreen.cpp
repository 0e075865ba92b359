/*
 * Fills the statistics panel with a column for cards and a button to the rank screen. A single
 * card is built outside the scene as a pattern, its StatisticController pointing at the card's own
 * image and texts, and is handed to the StatisticManager together with the column.
 */
#include "scene/StatisticsScreen.h"

#include <memory>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/StatisticController.h"
#include "progress/screens/StatisticManager.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 CARD{600, 172};
constexpr float COLUMN = 272;  // each of the two figures' columns

// A caption over its figure, in one column of the card; returns the figure.
engine::Text* Figure(SceneObject* card, const std::string& name, const std::string& captionId, float x) {
    // Down from the card's top, the name takes 14 to 74, the caption 78 to 114 and the figure 110
    // to 158, within the card's 172. Moving one row means checking its neighbours.
    auto* caption = AddText(Place(card, name + "Caption", {0, 1}, {COLUMN, 36}, {x, -96}, {0, 0.5f}),
                            captionId, 24, White(), false, "Label");
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(caption, 24, 16);
    auto* value =
        AddLabel(Place(card, name + "Text", {0, 1}, {COLUMN, 48}, {x, -134}, {0, 0.5f}), "0", 38, White());
    value->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(value, 38, 24);  // a card is a copy: its style's own size would win over 38
    return value;
}

// The card has no parent, so the shared pointer is what keeps it alive until the manager holds it.
std::shared_ptr<SceneObject> StatisticCard() {
    auto card = std::make_shared<SceneObject>("StatisticsCard");
    card->Rect().Place({0.5f, 1}, CARD);
    card->AddComponent<engine::LayoutElement>()->preferredHeight = CARD.y;
    auto* controller = card->AddComponent<UITemplate::StatisticController>();
    controller->_difficultyImage = AddImage(card.get(), "Sprites/Cards/card", White(), true);
    controller->_difficultyImage->raycastTarget = false;

    controller->_difficultyText = AddText(
        Place(card.get(), "Name", {0, 1}, {CARD.x - 56, 60}, {28, -44}, {0, 0.5f}), "", 40, White(), true);
    controller->_difficultyText->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(controller->_difficultyText, 40, 24);

    controller->_levelsText = Figure(card.get(), "Levels", "Completed", 28);
    // The columns cover 28 to 300 and 316 to 588 of the 600 units, so a wider COLUMN would push
    // the second past the card's edge.
    controller->_timeText = Figure(card.get(), "Time", "Average Time", 28 + COLUMN + 16);
    return card;
}

}  // namespace

// Does nothing when the panel or its Content is missing.
void BuildStatisticsScreen(SceneObject* panel) {
    SceneObject* content = panel ? panel->Find("Content") : nullptr;
    if (!content) return;
    FitTitle(panel);

    SceneObject* cards = SceneObject::Create("Cards", content);
    cards->Rect().Stretch(16, 220, 16, 24);  // the rank button below
    auto* column = cards->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 18;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    // With expanding and size control off, the group just positions the cards, which keep their
    // 600 x 172. Three of them take 3 * 172 + 2 * 18 = 552 units in height.
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    column->childControlWidth = false;

    auto* manager = cards->AddComponent<UITemplate::StatisticManager>();
    manager->_statisticPrefab = StatisticCard();
    manager->_statistics = cards;

    // Centred 110 above the bottom and 128 high, the button covers 46 to 174, which is 46 clear of
    // the column's inset of 220.
    AddStateButton(
        PillButton(content, "RankButton", "Rank", PaletteColor(ColorName::Yellow), {0.5f, 0}, {0, 110}),
        UITemplate::GameState::Rank, false);
}
