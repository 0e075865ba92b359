/*
 * Builds the card templates for the selection tests in code, with no asset to load. Each builder
 * makes a root object, attaches the card controller and hands it the components and child objects
 * it works on, so a test gets a card already wired. The children's names and nesting are part of
 * the result, since a test may look them up by path.
 */
#include "SelectionTestKit.h"

#include "puzzle/LevelButton.h"

namespace selectiontest {
namespace {

SceneObject* Child(SceneObject* parent, const std::string& name) {
    return SceneObject::Create(name, parent);
}

}  // namespace

std::shared_ptr<SceneObject> SelectionTest::LevelTemplate(bool preview) {
    auto root = std::make_shared<SceneObject>("Level");
    auto* background = root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    if (preview) {
        auto* miniature = root->AddComponent<LevelButton>();
        miniature->frameRegion = Child(root.get(), "Frame");
        miniature->clickSetsLevel = false;
    }
    auto* card = root->AddComponent<UITemplate::LevelController>();
    card->_levelImage = background;
    card->_levelText = Child(root.get(), "Number")->AddComponent<engine::Text>();
    SceneObject* stars = Child(root.get(), "Stars");
    // Star0, Star1 and Star2 are pushed in that order, so index i in the list is the object named
    // Star i.
    for (int i = 0; i < 3; ++i)
        card->_starsImages.push_back(Child(stars, "Star" + std::to_string(i))->AddComponent<engine::Image>());
    card->_lockImage = Child(root.get(), "Lock")->AddComponent<engine::Image>();
    // The lock starts switched off, so a test that finds it active knows later code turned it on.
    card->_lockImage->Object().SetActive(false);
    return root;
}

std::shared_ptr<SceneObject> SelectionTest::PackageTemplate() {
    auto root = std::make_shared<SceneObject>("Package");
    auto* card = root->AddComponent<UITemplate::PackageController>();
    card->_difficultyImage = root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    card->_difficultyText = Child(root.get(), "Name")->AddComponent<MultiLanguage::MultiLanguageText>();
    card->_completedText = Child(root.get(), "Completed")->AddComponent<MultiLanguage::MultiLanguageText>();
    card->_starsObject = Child(root.get(), "Stars");
    // Count hangs under Stars, not under the root, so it belongs to the object held in
    // _starsObject.
    card->_levelsText = Child(card->_starsObject, "Count")->AddComponent<engine::Text>();
    card->_emojiImage = Child(root.get(), "Icon")->AddComponent<engine::Image>();
    card->_emojiImage->Object().SetActive(false);
    card->_lockImage = Child(root.get(), "Lock")->AddComponent<engine::Image>();
    card->_lockImage->Object().SetActive(false);
    SceneObject* howToOpen = Child(root.get(), "HowToOpen");
    card->_howToOpenBack = howToOpen->AddComponent<engine::Image>();
    card->_howToOpenText = Child(howToOpen, "Text")->AddComponent<MultiLanguage::MultiLanguageText>();
    howToOpen->SetActive(false);
    return root;
}

}  // namespace selectiontest
