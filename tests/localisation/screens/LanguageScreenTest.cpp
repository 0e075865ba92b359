// The language list, its buttons and the layout element that follows a caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/sdl/SdlFontEngine.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameManager.h"
#include "localisation/Languages.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MultiLanguageLayoutElement.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"
#include "localisation/screens/LanguageButton.h"
#include "localisation/screens/LanguagesManager.h"

using MultiLanguage::AlternativeLanguageFontPreset;
using MultiLanguage::FontStylePreset;
using MultiLanguage::LanguageButton;
using MultiLanguage::MultiLanguageManager;
using MultiLanguage::MultiLanguageText;
using UITemplate::GameManager;
using UITemplate::GameState;

namespace {

// Builds a language list from a button template in a scene of its own. The tables cover three
// languages, and only "ja" has its own font and size in the preset.
class LanguageScreenTest : public testing::Test {
protected:
    void SetUp() override {
        res.Write("Languages/en.json", R"({"Language": "Language"})");
        res.Write("Languages/de.json", R"({"Language": "Sprache der Anzeige"})");
        res.Write("Languages/ja.json", R"({"Language": "言語"})");
        l10ntest::ResetAll(res.Root().string());
        MultiLanguageManager::LoadNewLanguage();

        latin = engine::Font::FromFile("/fonts/Latin.ttf");
        cjk = engine::Font::FromFile("/fonts/Cjk.ttf");
        auto preset = std::make_shared<FontStylePreset>();
        preset->Default.Font = latin;
        preset->Default.Size = 30;
        AlternativeLanguageFontPreset ja;
        ja.Language = "ja";
        ja.Font = cjk;
        ja.Size = 26;
        preset->Alternatives = {ja};
        // Kept as a pointer to const once filled in, since the captions share this one preset.
        style = preset;

        // The order here is the order the buttons are expected in; the names are shown as written
        // and are not looked up in the tables.
        list.LanguageList = {{"en", "English"}, {"de", "Deutsch"}, {"ja", "日本語"}};
    }
    void TearDown() override {
        // The manager component points at the fixture's list and the buttons follow the global
        // language, so the scene goes before both the reset and the members.
        scene.reset();
        l10ntest::ResetAll();
    }

    // A button template as the screen authors it: a name with a preset and a mark.
    std::shared_ptr<engine::SceneObject> Template() const {
        // Lives outside the scene and is shared with the manager, which makes the rows from it.
        auto row = std::make_shared<engine::SceneObject>("Row");
        row->AddComponent<engine::Button>();
        auto* button = row->AddComponent<LanguageButton>();
        engine::SceneObject* name = engine::SceneObject::Create("Name", row.get());
        // The id is empty, because a language's name is the same in every language: "Deutsch" must
        // not be translated when the language changes.
        button->_languageText = name->AddComponent<MultiLanguageText>("", "");
        button->_languageText->SetFontStylePreset(style);
        engine::SceneObject* mark = engine::SceneObject::Create("Mark", row.get());
        button->_languageImage = mark->AddComponent<engine::Image>();
        return row;
    }
    // The list under a container that already holds one authored child.
    engine::SceneObject* Build() {
        engine::SceneObject* container = scene->CreateObject("List");
        // Inactive while the manager's fields are filled in, as the buttons are made on activation
        // from the prefab, container and list set below.
        container->SetActive(false);
        engine::SceneObject::Create("Authored", container);
        auto* manager = container->AddComponent<MultiLanguage::LanguagesManager>();
        manager->_languagePrefab = Template();
        manager->_languages = container;
        // A plain pointer to the fixture's member, which therefore has to outlive the manager.
        manager->_languagesList = &list;
        container->SetActive(true);
        return container;
    }
    LanguageButton& ButtonOf(engine::SceneObject* container, const std::string& code) {
        // Rows are found by object name, "Language_" and the code, so this helper depends on the
        // names the manager gives them.
        engine::SceneObject* row = container->Find("Language_" + code);
        EXPECT_NE(row, nullptr) << code;
        return *row->GetComponent<LanguageButton>();
    }

    l10ntest::TempResources res;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::shared_ptr<engine::Font> latin, cjk;
    std::shared_ptr<const FontStylePreset> style;
    MultiLanguage::Languages list;
};

TEST_F(LanguageScreenTest, OneButtonPerLanguageInOrderWithTheAuthoredChildLast) {
    engine::SceneObject* container = Build();
    ASSERT_EQ(container->ChildCount(), 4u);
    const char* names[] = {"Language_en", "Language_de", "Language_ja", "Authored"};
    // The new rows stand before the authored child although it was there first, and keep the order
    // of the list among themselves.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(container->Child(i)->Name(), names[i]);
    EXPECT_EQ(ButtonOf(container, "de")._languageText->text(), "Deutsch");
    EXPECT_EQ(ButtonOf(container, "ja")._language, "ja");
}

// Set up like Build but without the authored child. The expected place fits a rule that puts each
// new row just before the last child: "en" comes first and is alone, and "de" and "ja" then go in
// front of it, giving de, ja, en.
TEST_F(LanguageScreenTest, EmptyContainerSendsTheFirstButtonLast) {
    engine::SceneObject* container = scene->CreateObject("List");
    container->SetActive(false);
    auto* manager = container->AddComponent<MultiLanguage::LanguagesManager>();
    manager->_languagePrefab = Template();
    manager->_languages = container;
    manager->_languagesList = &list;
    container->SetActive(true);
    ASSERT_EQ(container->ChildCount(), 3u);
    EXPECT_EQ(container->Child(2)->Name(), "Language_en");
}

TEST_F(LanguageScreenTest, OnlyTheCurrentLanguageIsMarkedAndTheMarkFollowsAChange) {
    engine::SceneObject* container = Build();
    // Looks at all three rows each time, so a mark left on the previous language fails as surely
    // as one missing from the current one.
    const auto expectMarked = [&](const std::string& current) {
        for (const char* code : {"en", "de", "ja"}) {
            SCOPED_TRACE(std::string(code) + " with " + current + " in force");
            LanguageButton& b = ButtonOf(container, code);
            EXPECT_EQ(b._languageImage->enabled(), code == current);
            EXPECT_EQ(b._languageText->color, code == current ? b._activeColor : b._notActiveColor);
        }
    };
    expectMarked("en");
    // The list is not built again: the existing buttons have to react to the change themselves.
    MultiLanguageManager::SetCurrentLanguage("ja");
    expectMarked("ja");
}

TEST_F(LanguageScreenTest, ClickSwitchesStoresAndReturnsToSettings) {
    engine::SceneObject* container = Build();
    GameManager::SetGameState(GameState::Settings);
    // The press starts from Languages, so finding Settings afterwards shows that the button
    // changed the state.
    GameManager::SetGameState(GameState::Languages);
    ButtonOf(container, "de").Object().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "de");
    // The choice must also reach the stored preferences, not just the running manager.
    EXPECT_EQ(engine::Prefs::GetString("Language"), "de");
    EXPECT_EQ(GameManager::GetGameState(), GameState::Settings);

    // The language in force: no reload, but still back to Settings.
    int loads = 0;
    // German is already in force from the first press, so a second press should raise no event.
    // The listener refers to the local counter and is removed before that goes out of scope.
    MultiLanguageManager::OnLanguageChange.Add(this, [&] { ++loads; });
    GameManager::SetGameState(GameState::Languages);
    ButtonOf(container, "de").Object().GetComponent<engine::Button>()->Press();
    MultiLanguageManager::OnLanguageChange.Remove(this);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Settings);
}

// A name is styled for the language it stands for, not for the current one: "日本語" needs the CJK
// font at size 26 even while the rest of the screen is English.
TEST_F(LanguageScreenTest, EachNameKeepsItsOwnLanguagesStyle) {
    engine::SceneObject* container = Build();
    for (const char* current : {"en", "ja", "de"}) {
        SCOPED_TRACE(current);
        MultiLanguageManager::SetCurrentLanguage(current);
        EXPECT_EQ(ButtonOf(container, "ja")._languageText->font(), cjk);
        EXPECT_EQ(ButtonOf(container, "ja")._languageText->fontSize(), 26);
        EXPECT_EQ(ButtonOf(container, "en")._languageText->font(), latin);
        // The name also survives a change to its own language, the last step of the loop.
        EXPECT_EQ(ButtonOf(container, "de")._languageText->text(), "Deutsch");
    }
}

// A row that fits its caption: the caption's layout element makes the row take a new
// translation's width at once, not a frame later.
TEST_F(LanguageScreenTest, LayoutElementRefitsItsRowWhenTheCaptionChanges) {
    backend::SdlFontEngine fonts;
    ASSERT_TRUE(fonts.Ready());
    // The UI system is given a pointer to a local object, so it has to be cleared before this test
    // returns.
    engine::UiSystem::SetFonts(&fonts);
    engine::SceneObject* row = scene->CreateObject("Row");
    row->AddComponent<engine::HorizontalLayoutGroup>();
    // The row takes its width from its content, so the row's width can stand in for the width of
    // the caption.
    row->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::Fit::PreferredSize;
    engine::SceneObject* caption = engine::SceneObject::Create("Caption", row);
    caption->AddComponent<MultiLanguageText>("Language");
    auto* element = caption->AddComponent<MultiLanguage::MultiLanguageLayoutElement>();
    // One frame lays out the row for the first time; before that there is no English width to
    // compare with.
    scene->Tick(1.0 / 60);
    const float english = row->Rect().size().x;
    ASSERT_GT(english, 0);

    MultiLanguageManager::SetCurrentLanguage("de");
    // Read without a Tick in between, so the new width can only come from a layout made during the
    // language change.
    const float german = row->Rect().size().x;
    // The German caption has 19 characters against 8 in English, so the factor of 1.5 leaves room
    // for differences between letter widths.
    EXPECT_GT(german, english * 1.5f);

    // Disabled, it asks for nothing: the row catches up at the next frame's layout.
    element->SetEnabled(false);
    MultiLanguageManager::SetCurrentLanguage("ja");
    // The caption now has the short Japanese text, but the row still has its German width because
    // nothing asked for a new layout.
    EXPECT_FLOAT_EQ(row->Rect().size().x, german);
    scene->Tick(1.0 / 60);
    EXPECT_LT(row->Rect().size().x, german);
    // The scene is destroyed here and not left to TearDown, because the font engine is a local and
    // would be gone by then. The pointer to it is cleared once no caption is left to use it.
    scene.reset();
    engine::UiSystem::SetFonts(nullptr);
}

}  // namespace
