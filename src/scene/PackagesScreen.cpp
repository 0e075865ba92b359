#include "scene/PackagesScreen.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/PackageController.h"
#include "progress/screens/PackagesManager.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float CARD_HEIGHT = 176;
constexpr float INSET = 16;  // between the content card's edge and the list
constexpr float NAME_WIDTH = 266;
constexpr float CARD_WIDTH = 616;  // as the list lays it out on a phone
constexpr float LOCK_SIZE = 56;
constexpr float LOCK_SPACE = 24 + LOCK_SIZE + 16;  // the lock, its margin and a gap
constexpr float PILL_INSET = 16;                   // the how-to-open line inside its pill

// One package card, tinted and filled by its PackageController. The list places the
// card; what it draws sits on its Face, which a locked card shakes.
std::shared_ptr<SceneObject> PackageCard() {
    auto card = std::make_shared<SceneObject>("Package");
    card->Rect().Place({0.5f, 1}, {600, CARD_HEIGHT});
    auto* controller = card->AddComponent<UITemplate::PackageController>();
    SceneObject* face = SceneObject::Create("Face", card.get());
    face->Rect().Stretch();
    controller->_face = face;
    controller->_listColor = PanelBlue();  // the content card under the list
    controller->_difficultyImage = AddImage(face, "Sprites/Cards/card", White(), true);
    card->AddComponent<engine::Button>()->targetGraphic = controller->_difficultyImage.Get();
    card->AddComponent<engine::LayoutElement>()->preferredHeight = CARD_HEIGHT;

    // The card's face sits above its 8-unit lip: things centre 4 units above the middle.
    controller->_emojiImage = AddIcon(face, "Icon", nullptr, {112, 112}, {24 + 56, 4}, White(), {0, 0.5f});
    controller->_emojiImage->Object().SetActive(false);

    // Name and progress end 16 units short of the stars (their star sits at 150 + 24 from the
    // right edge of the 616-unit card); long names shrink instead.
    SceneObject* name = Place(face, "Name", {0, 0.5f}, {NAME_WIDTH, 60}, {160, 30}, {0, 0.5f});
    controller->_difficultyText = AddText(name, "", 40, White(), true);
    controller->_difficultyText->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(controller->_difficultyText, 40, 24);

    SceneObject* completed = Place(face, "Completed", {0, 0.5f}, {NAME_WIDTH, 44}, {160, -26}, {0, 0.5f});
    controller->_completedText = AddLabel(completed, "", 28, White(), "Label");
    controller->_completedText->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(controller->_completedText, 28, 18);

    // In the levels line's place, from just left of the name's edge to 16 units short of
    // the lock on a phone's card (a locked card shows no stars); not on the face, which a
    // locked card dims.
    SceneObject* howToOpen =
        Place(card.get(), "HowToOpen", {0, 0.5f}, {CARD_WIDTH - LOCK_SPACE - (160 - PILL_INSET), 48},
              {160 - PILL_INSET, -28}, {0, 0.5f});
    controller->_howToOpenBack = AddImage(howToOpen, "Sprites/Buttons/button_pill",
                                          UITemplate::PackageController::HOW_TO_OPEN_PILL, true);
    controller->_howToOpenBack->raycastTarget = false;
    SceneObject* line = SceneObject::Create("Text", howToOpen);
    line->Rect().Stretch(PILL_INSET, 2, PILL_INSET, 0);
    controller->_howToOpenText = AddLabel(line, "", 28, White(), "Label");
    FitOneLine(controller->_howToOpenText, 28, 16);
    howToOpen->SetActive(false);

    SceneObject* stars = Place(face, "Stars", {1, 0.5f}, {150, 60}, {-24, 4}, {1, 0.5f});
    AddIcon(stars, "Star", "Sprites/Items/star", {40, 40}, {20, 0}, PaletteColor(ColorName::Yellow),
            {0, 0.5f});
    SceneObject* count = Place(stars, "Count", {1, 0.5f}, {104, 60}, {0, 0}, {1, 0.5f});
    controller->_levelsText = AddLabel(count, "0/0", 32, White());
    controller->_levelsText->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(controller->_levelsText, 32, 18);
    controller->_starsObject = stars;

    controller->_lockImage = AddIcon(face, "Lock", "Sprites/Items/lock", {LOCK_SIZE, LOCK_SIZE},
                                     {-24 - LOCK_SIZE / 2, 4}, White(), {1, 0.5f});
    controller->_lockImage->Object().SetActive(false);
    return card;
}

}  // namespace

// Without a panel or its "Content" nothing is built.
void BuildPackagesScreen(SceneObject* packagesPanel) {
    SceneObject* content = packagesPanel ? packagesPanel->Find("Content") : nullptr;
    if (!content) return;
    FitTitle(packagesPanel);
    TitleCoins(packagesPanel);

    // The content card's lip is 8 deep.
    SceneObject* list = ScrollList(content, "PackageList", INSET, INSET + 8, INSET, INSET);
    // Stretching is off so that a short list keeps its cards at 176 units instead of spreading
    // them over the free height.
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 16;
    column->padding = {.left = 4, .right = 4, .top = 4, .bottom = 8};
    column->childForceExpandHeight = false;

    auto* manager = list->AddComponent<UITemplate::PackagesManager>();
    // The manager shares ownership of the pattern, which has no parent to keep it alive.
    manager->_packagePrefab = PackageCard();
    manager->_packages = list;
}
