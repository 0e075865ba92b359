/*
 * Builds small object trees in a scene and checks how a list's cards are made, cleared and torn
 * down. Clearing is judged after a tick by which children are left, with names repeated at several
 * depths because the name decides what stays. Making a card is judged by the copy, the untouched
 * template and the logged refusals. The last case hands one filled container to two list managers
 * and frees the scene while both are still open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "progress/screens/CardContainer.h"
#include "progress/screens/LevelsManager.h"
#include "progress/screens/PackagesManager.h"
#include "shared/TestSupport.h"

namespace {

using engine::SceneObject;
using UITemplate::CardContainer;

// "List/A/List", "List/List/B", "List/List/List/D", "List/C".
SceneObject* Branch(engine::Scene& scene, SceneObject* parent, const std::string& name) {
    // The new object goes under the given parent, so nested calls read from the inside out: A is
    // made first, then the "List" inside it.
    return scene.CreateObject(name, parent);
}

TEST(CardContainer, DestroysEverythingBelowButWhatCarriesTheContainersName) {
    engine::Scene scene;
    SceneObject* list = scene.CreateObject("List");
    Branch(scene, Branch(scene, list, "A"), "List");
    SceneObject* same = Branch(scene, list, "List");
    Branch(scene, same, "B");
    SceneObject* deeper = Branch(scene, same, "List");
    Branch(scene, deeper, "D");
    Branch(scene, list, "C");

    // The tree is inspected only after one frame has run, so a removal that waits for the tick
    // counts as done.
    CardContainer::DestroyCards(list);
    scene.Tick(1.0 / 60);
    // A goes whole (with the "List" inside it); the same-named ones stay, what is below
    // them and named otherwise goes.
    ASSERT_EQ(list->ChildCount(), 1u);
    // Compared by pointer, so a rebuilt object that merely has the right name would fail.
    EXPECT_EQ(list->Child(0), same);
    ASSERT_EQ(same->ChildCount(), 1u);
    EXPECT_EQ(same->Child(0), deeper);
    EXPECT_EQ(deeper->ChildCount(), 0u);
}

TEST(CardContainer, CardsAreCopiesOfTheTemplateNamedAsAsked) {
    testsupport::LogCapture log;
    engine::Scene scene;
    SceneObject* list = scene.CreateObject("List");
    auto prefab = std::make_shared<SceneObject>("Card");
    SceneObject::Create("Face", prefab.get());
    // The template is switched off so that an active card proves CreateCard turned its copy on.
    prefab->SetActive(false);

    SceneObject* card = CardContainer::CreateCard(prefab.get(), list, "Card7");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), list);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_NE(card->Find("Face"), nullptr);
    EXPECT_EQ(prefab->Name(), "Card");

    // Without a template or a container the result is null and a message names the card. The list
    // still holds just Card7 afterwards.
    EXPECT_EQ(CardContainer::CreateCard(nullptr, list, "Card8"), nullptr);
    EXPECT_EQ(CardContainer::CreateCard(prefab.get(), nullptr, "Card9"), nullptr);
    EXPECT_TRUE(log.Contains("Card 'Card8' not made: no card template"));
    EXPECT_TRUE(log.Contains("Card 'Card9' not made: no container"));
    EXPECT_EQ(list->ChildCount(), 1u);
}

// A list screen still open when the whole scene goes: its cards go with their
// container, not from under the destroy that is taking them.
TEST(CardContainer, ListScreensOpenAtTeardownLeaveQuietly) {
    testsupport::ResetGame();
    auto scene = std::make_unique<engine::Scene>();
    auto prefab = std::make_shared<SceneObject>("Card");
    SceneObject::Create("Face", prefab.get());
    SceneObject* screen = scene->CreateObject("Screen");
    SceneObject* levels = scene->CreateObject("Levels", screen);
    for (int i = 0; i < 20; ++i) CardContainer::CreateCard(prefab.get(), levels, "Card" + std::to_string(i));
    auto* manager = levels->AddComponent<UITemplate::LevelsManager>();
    manager->_levels = levels;
    auto* packages = scene->CreateObject("Packages", screen)->AddComponent<UITemplate::PackagesManager>();
    packages->_packages = levels;
    scene->Tick(1.0 / 60);
    // Enabling the managers and running a frame must leave the twenty cards in place, or the
    // teardown below would have nothing to exercise.
    ASSERT_EQ(levels->ChildCount(), 20u);
    scene.reset();  // must not touch freed objects
    SUCCEED();
}

}  // namespace
