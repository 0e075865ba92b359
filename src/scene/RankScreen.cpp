/*
 * Builds the rank panel's widgets under its Content object and hands the changing ones to two
 * components: the ring's fill goes to a RankDisplayer, the score text to a HighScoreController.
 * The texts and the fill start at placeholder values. A null panel, or one without Content, is
 * left as it is.
 */
#include "scene/RankScreen.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/HighScoreController.h"
#include "progress/screens/RankDisplayer.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;

namespace {

constexpr float RING = 360;

}  // namespace

void BuildRankScreen(SceneObject* panel) {
    SceneObject* content = panel ? panel->Find("Content") : nullptr;
    if (!content) return;
    FitTitle(panel);

    FitOneLine(AddText(Place(content, "StarLevelCaption", {0.5f, 1}, {560, 72}, {0, -96}), "Star Level", 48,
                       White(), true, "Heading"),
               48, 24);

    // The ring's top edge is 160 below the top of Content, so its centre is at -160 - 180 = -340.
    SceneObject* rank = Place(content, "Rank", {0.5f, 1}, {RING, RING}, {0, -160 - RING / 2});
    AddIcon(rank, "Track", "Sprites/Cards/ring", {RING, RING}, {}, Tray());
    engine::Image* fill =
        AddIcon(rank, "Fill", "Sprites/Cards/ring", {RING, RING}, {}, PaletteColor(ColorName::Yellow));
    // The fill mode has to be Filled for fillAmount to show; 0 starts the ring empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
    fill->fillClockwise = true;
    fill->fillAmount = 0;
    AddIcon(rank, "Star", "Sprites/Items/star", {72, 72}, {0, 88}, PaletteColor(ColorName::Yellow));
    FitOneLine(AddLabel(Place(rank, "RankText", {0.5f, 0.5f}, {240, 140}, {0, -22}), "1", 112, White()), 112,
               48);
    auto* display = rank->AddComponent<UITemplate::RankDisplayer>();
    display->_rankImages.push_back(fill);

    // Centred at -640 and 150 tall, so its top at -565 leaves 45 units under the ring, which ends
    // at -520.
    SceneObject* best = Place(content, "BestScore", {0.5f, 1}, {560, 150}, {0, -160 - RING - 120});
    FitOneLine(AddText(Place(best, "BestScoreCaption", {0.5f, 1}, {560, 50}, {0, -25}), "Best Score", 32,
                       Secondary(), true, "Label"),
               32, 20);
    auto* score = AddLabel(Place(best, "BestScoreText", {0.5f, 1}, {560, 80}, {0, -95}), "0", 64, White());
    FitOneLine(score, 64, 32);
    best->AddComponent<HighScoreController>()->_highScoreText = score;
}
