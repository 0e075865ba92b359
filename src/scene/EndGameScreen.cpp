#include "scene/EndGameScreen.h"

#include "audio/PlaySoundButton.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "scene/SceneKit.h"
#include "services/EndGameManager.h"
#include "shared/GameState.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;
using State = UITemplate::GameState;

namespace {

// A point `y` units below the top of the card, `x` from its middle.
Vec2 FromTop(float x, float y) {
    return {x, -y};
}

SceneObject* Ghost(SceneObject* card, const char* name, const char* sprite) {
    return &AddIcon(card, name, sprite, {256, 288}, FromTop(0, 370), White(), {0.5f, 1})->Object();
}

}  // namespace

void EndGameScreen::Build(SceneObject* panel) {
    SceneObject* card = panel->Find("Content");
    if (!card) return;
    // The heading stands on the card; the title bar stays empty.
    if (SceneObject* title = panel->Find("Title")) title->SetActive(false);

    auto* manager = card->AddComponent<UITemplate::EndGameManager>();
    manager->_victoryColor = PaletteColor(ColorName::Green);

    auto* heading = AddText(Place(card, "Heading", {0.5f, 1}, {600, 90}, FromTop(0, 80)), "Well Done", 60,
                            manager->_victoryColor, true, "Heading");
    FitOneLine(heading, 60, 30);
    manager->_endGameText = heading;
    FitOneLine(AddText(Place(card, "PackLine", {0.5f, 1}, {560, 50}, FromTop(0, 150)), "Pack Complete", 32,
                       Secondary(), false, "Label"),
               32, 18);

    manager->_crazyGhost = Ghost(card, "CrazyGhost", "Sprites/Ghost/ghost_crazy");
    manager->_discouragedGhost = Ghost(card, "DiscouragedGhost", "Sprites/Ghost/ghost_discouraged");

    const auto pill = [&](const char* name, const char* caption, engine::Color tint, float y) {
        SceneObject* button = PillButton(card, name, caption, tint, {0.5f, 1}, FromTop(0, y));
        button->AddComponent<UITemplate::PlaySoundButton>();
        return button;
    };
    manager->_homeButton = pill("HomeButton", "Home", PaletteColor(ColorName::Green), 620);
    AddStateButton(manager->_homeButton, State::Home, false);
    manager->_packagesButton = pill("PackagesButton", "Packages", PaletteColor(ColorName::Green), 620);
    AddStateButton(manager->_packagesButton, State::Packages, false);

    manager->_restartButton = pill("RestartButton", "Restart", PaletteColor(ColorName::Blue), 765);
    manager->_restartButton->GetComponent<engine::Button>()
        ->onClick.Add<&UITemplate::EndGameManager::Restart>(manager);
    AddStateButton(manager->_restartButton, State::GamePlay, false);

    manager->_rateButton = pill("RateButton", "Rate Us", PaletteColor(ColorName::Gray), 910);
    AddStateButton(manager->_rateButton, State::Rate, false);
}
