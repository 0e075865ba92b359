/*
 * Puts a heading, a line of text and five star buttons on the panel's Content card, with one
 * RateManager on the card behind them. Without a panel or its Content nothing is built.
 */
#include "scene/RateScreen.h"

#include <string>

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/RateManager.h"

using namespace SceneKit;
using engine::SceneObject;

void RateScreen::Build(SceneObject* panel) {
    SceneObject* card = panel ? panel->Find("Content") : nullptr;
    if (!card) return;
    auto* manager = card->AddComponent<UITemplate::RateManager>();

    auto* heading = AddText(Place(card, "Heading", {0.5f, 1}, {540, 60}, {0, -170}), "Rate Title", 36,
                            White(), true, "Label");
    FitOneLine(heading, 36, 20);
    auto* line = AddText(Place(card, "Text", {0.5f, 1}, {520, 90}, {0, -245}), "Rate Text", 30, Secondary(),
                         false, "Body");
    line->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);

    constexpr float STAR = 96, GAP = 8;
    SceneObject* row = Place(card, "Stars", {0.5f, 1}, {5 * STAR + 4 * GAP, STAR}, {0, -360});
    for (int n = 1; n <= 5; ++n) {
        // Star 3 is the middle one: at a step of 104 the centres run from -208 to 208, and the
        // stars fill the 512 wide row.
        const float x = (static_cast<float>(n) - 3) * (STAR + GAP);
        SceneObject* star = Place(row, "RateStar" + std::to_string(n), {0.5f, 0.5f}, {STAR, STAR}, {x, 0});
        engine::Image* image = AddImage(star, "Sprites/Items/star", PaletteColor(ColorName::Yellow));
        image->preserveAspect = true;
        // n is captured by value, so each star keeps its own number after the loop ends.
        star->AddComponent<engine::Button>()->onClick.Add(manager, [manager, n] { manager->RateApp(n); });
        star->AddComponent<UITemplate::PlaySoundButton>();
        // Pushed in star order: index n - 1 holds star n.
        manager->_stars.push_back(image);
    }
}
