/*
 * Checks what a caption shows and when it reports a change, as its id, suffix, style preset and
 * the current language vary. The fixture writes small language tables to temporary resources,
 * resets the global localisation state and loads English, so the tests share one starting point.
 * Captions are mostly built through Make, then driven by direct writes or by the static manager,
 * whose language change event they listen to while enabled. That manager outlives a single test,
 * so TearDown destroys the scene and resets again.
 */
#include "localisation/MultiLanguageText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MultiLanguageManager.h"

using MultiLanguage::AlternativeLanguageFontPreset;
using MultiLanguage::CaseFormat;
using MultiLanguage::FontStylePreset;
using MultiLanguage::MultiLanguageManager;
using MultiLanguage::MultiLanguageText;

namespace {

// Line spacing and font style are not parameters and stay at the type's defaults; SetUp changes
// them afterwards for the one entry that needs them.
AlternativeLanguageFontPreset Alt(std::string language, CaseFormat caseFormat, int size,
                                  std::shared_ptr<engine::Font> font) {
    AlternativeLanguageFontPreset a;
    a.Language = std::move(language);
    a.CaseFormat = caseFormat;
    a.Size = size;
    a.Font = std::move(font);
    return a;
}

// Holds the scene, one preset with alternatives for four languages, and a counter that the
// captions built by Make share.
class MultiLanguageTextTest : public testing::Test {
protected:
    void SetUp() override {
        // "Only English" appears in this table alone, which lets a test switch to a language that
        // lacks an id its caption already shows.
        res.Write("Languages/en.json",
                  R"({"Play": "Play", "Settings": "Settings", "Only English": "English only"})");
        res.Write("Languages/de.json", R"({"Play": "Spielen", "Settings": "Einstellungen"})");
        res.Write("Languages/ru.json", R"({"Play": "Играть", "Settings": "Настройки"})");
        res.Write("Languages/vi.json", R"({"Play": "Chơi tiếp", "Settings": "Cài đặt"})");
        // Valid JSON without entries, so asking for "xx" exercises the refusal of an empty table
        // and not a missing file.
        res.Write("Languages/xx.json", "{}");
        // The reset comes before the load, since it would otherwise discard the English table, and
        // the files are written before both.
        l10ntest::ResetAll(res.Root().string());
        MultiLanguageManager::LoadNewLanguage();  // English, as detection would on an English device

        latinFont = engine::Font::FromFile("/fonts/Latin.ttf");
        cjkFont = engine::Font::FromFile("/fonts/Cjk.ttf");
        shout = std::make_shared<FontStylePreset>();
        shout->FontStyleName = "Shout";
        shout->Default.Font = latinFont;
        shout->Default.Size = 30;
        shout->Default.LineSpacing = 1.0f;
        // "ru" appears twice on purpose. Were the last match used, Russian captions would come out
        // in lower case at size 99 instead of upper case at size 40. "en" has no entry and falls
        // back to Default.
        shout->Alternatives = {
            Alt("ru", CaseFormat::UpperCase, 40, latinFont), Alt("vi", CaseFormat::UpperCase, 32, latinFont),
            Alt("de", CaseFormat::LowerCare, 28, latinFont), Alt("ja", CaseFormat::Normal, 26, cjkFont),
            Alt("ru", CaseFormat::LowerCare, 99, latinFont)};
        // Index 3 is the "ja" entry, so these two lines depend on the order of the list above.
        shout->Alternatives[3].LineSpacing = 1.25f;
        shout->Alternatives[3].FontStyle = engine::FontStyle::Bold;
    }
    void TearDown() override {
        // The captions go first, so that they leave the manager's event before the global state is
        // reset.
        scene.reset();
        l10ntest::ResetAll();
    }

    // An element authored on an inactive object, then brought to life.
    MultiLanguageText* Make(const std::string& id, std::shared_ptr<const FontStylePreset> preset = nullptr,
                            const std::string& suffix = "", const std::string& authored = "") {
        engine::SceneObject* obj = scene->CreateObject("Caption");
        // The object stays inactive until the id, suffix, text, preset and listener are all in
        // place, so activation sees the complete setup, as it would for an authored element.
        obj->SetActive(false);
        auto* t = obj->AddComponent<MultiLanguageText>(id);
        t->SetAdditionalSymbols(suffix);
        // An empty argument means that no text was authored, so SetText is not called at all.
        if (!authored.empty()) t->SetText(authored);
        t->SetFontStylePreset(std::move(preset));
        // Added before activation, so notices sent while the caption comes alive are counted too.
        // Tests that check the count therefore set it to 0 after Make.
        t->OnTextChanged.Add(this, [this] { ++changes; });
        obj->SetActive(true);
        return t;
    }

    // Declared first and so destroyed last, which keeps the temporary files in place while the
    // other members go away.
    l10ntest::TempResources res;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    std::shared_ptr<engine::Font> latinFont, cjkFont;
    std::shared_ptr<FontStylePreset> shout;
    int changes = 0;
};

// Creation and enabling can both decorate the text, so a suffix added to already decorated text
// would show as "Play > >".
TEST_F(MultiLanguageTextTest, TranslationAndSuffixShowOnceAfterCreationAndEnabling) {
    EXPECT_EQ(Make("Play", nullptr, " >")->text(), "Play >");
    EXPECT_EQ(Make("Play", shout, " >")->text(), "Play >");
    EXPECT_EQ(Make("Play", shout, "")->text(), "Play");
    // No id but a preset: the authored text with the suffix, once.
    EXPECT_EQ(Make("", shout, ":", "Moves")->text(), "Moves:");
    // Neither: the authored text, decorated as it was written.
    EXPECT_EQ(Make("", nullptr, "", "42")->text(), "42");
}

// One caption goes through all the steps, so anything left over from the previous language would
// show in the next one.
TEST_F(MultiLanguageTextTest, CaseAndStyleFollowTheLanguage) {
    MultiLanguageText* t = Make("Play", shout, "!");
    EXPECT_EQ(t->text(), "Play!");
    EXPECT_EQ(t->fontSize(), 30);

    struct Step {
        const char* code;
        const char* shown;
        int size;
        CaseFormat caseFormat;
    };
    // The order matters. "en" follows "de", so "Play!" proves that the text is rebuilt from the
    // translation and not from the lowered "spielen!". The final "ru" repeats the first step after
    // a pass through the default.
    const Step steps[] = {
        {"ru", "ИГРАТЬ!", 40, CaseFormat::UpperCase},  // the first "ru" alternative wins
        {"vi", "CHƠI TIẾP!", 32, CaseFormat::UpperCase}, {"de", "spielen!", 28, CaseFormat::LowerCare},
        {"en", "Play!", 30, CaseFormat::Normal},  // no alternative: the default, unconverted
        {"ru", "ИГРАТЬ!", 40, CaseFormat::UpperCase},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        MultiLanguageManager::SetCurrentLanguage(s.code);
        EXPECT_EQ(t->text(), s.shown);
        EXPECT_EQ(t->fontSize(), s.size);
        EXPECT_EQ(t->CaseFormat(), s.caseFormat);
        // The four languages here share the Latin font; the change to another font is checked with
        // "ja" in the next test.
        EXPECT_EQ(t->font(), latinFont);
    }
}

TEST_F(MultiLanguageTextTest, StyleAppliesFontStyleSizeAndLineSpacing) {
    MultiLanguageText* t = Make("Play", shout);
    // The style comes from the code passed in, not from the current language: English stays in
    // force, and the fixture has no Japanese table.
    t->SetFontCharacteristics("ja", false);
    EXPECT_EQ(t->font(), cjkFont);
    EXPECT_EQ(t->fontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(t->fontSize(), 26);
    EXPECT_FLOAT_EQ(t->lineSpacing(), 1.25f);
    // Without a preset the call does nothing.
    MultiLanguageText* bare = Make("Play");
    // Read from the caption instead of written as a number, so the check holds whatever size the
    // engine's text starts with.
    const int size = bare->fontSize();
    bare->SetFontCharacteristics("ja", true);
    EXPECT_EQ(bare->fontSize(), size);
    EXPECT_EQ(bare->text(), "Play");
}

// Calls the styling directly with English still in force, so the words stay English while the case
// follows the code: "Play" with the "ru" style gives "PLAY!".
TEST_F(MultiLanguageTextTest, RedecoratingDoesNotRepeatTheSuffix) {
    MultiLanguageText* t = Make("Play", shout, "!");
    changes = 0;
    t->SetFontCharacteristics("ru", true);
    EXPECT_EQ(t->text(), "PLAY!");
    EXPECT_EQ(changes, 1);
    t->SetFontCharacteristics("ru", true);
    EXPECT_EQ(t->text(), "PLAY!");
    EXPECT_EQ(changes, 2);                   // decorated again, though the text is the same
    // "en" falls back to the default, whose case is Normal. The capitals can only disappear if the
    // text is decorated again from its raw form.
    t->SetFontCharacteristics("en", false);  // a new case shows even without needChangeText
    EXPECT_EQ(t->text(), "Play!");
}

// The suffix belongs to a text: without one, the caption is empty and does not show a lone "!".
// Neither the step from "Hello!" to empty nor a repeated empty write sends a notice.
TEST_F(MultiLanguageTextTest, WritingEmptyTextEmptiesWithoutNotice) {
    MultiLanguageText* t = Make("", nullptr, "!", "Hello");
    ASSERT_EQ(t->text(), "Hello!");
    changes = 0;
    t->SetText("");
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(changes, 0);
    t->SetText("");
    EXPECT_EQ(t->text(), "");
    EXPECT_EQ(changes, 0);
}

// A write is skipped when the new value equals the text on screen, not the last raw value. With
// the suffix "!", the first "score" shows as "score!", so the second one differs again and counts
// as a second change.
TEST_F(MultiLanguageTextTest, WritingTheSameValueTwice) {
    struct Row {
        const char* suffix;
        std::shared_ptr<const FontStylePreset> preset;
        const char* language;
        int changes;
    };
    const Row rows[] = {
        {"!", nullptr, "en", 2},  // the shown text never equals the raw value
        {"", nullptr, "en", 1},   // equal after the first write
        {"", shout, "ru", 2},     // upper case makes them differ again
        {"", shout, "en", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.suffix) + " " + r.language);
        MultiLanguageManager::SetCurrentLanguage(r.language);
        MultiLanguageText* t = Make("", r.preset, r.suffix);
        // Clears the notices from creation, and those that captions of earlier rows may have sent
        // when the language changed, as they share the counter and stay in the scene.
        changes = 0;
        t->SetText("score");
        t->SetText("score");
        EXPECT_EQ(changes, r.changes);
    }
}

TEST_F(MultiLanguageTextTest, DirectTextGoesThroughDecoration) {
    MultiLanguageManager::SetCurrentLanguage("ru");
    MultiLanguageText* t = Make("", shout, " ★");
    // The write goes through a reference to the base type and must still reach the caption's own
    // SetText; otherwise the text would appear without capitals and star.
    engine::Text& plain = *t;  // screens that hold the engine's text type
    plain.SetText("лучший счёт 12");
    EXPECT_EQ(t->text(), "ЛУЧШИЙ СЧЁТ 12 ★");
    // The raw text keeps the case it was written in, so a later language with another case rule
    // can start from it.
    EXPECT_EQ(t->RawText(), "лучший счёт 12");
    // Placeholders filled in later keep their case.
    t->SetText("место ${place}");
    EXPECT_EQ(t->text(), "МЕСТО ${place} ★");
}

TEST_F(MultiLanguageTextTest, SettingTheSameIdDoesNothing) {
    MultiLanguageText* t = Make("Play");
    // Typing over a caption changes its text but leaves its id at "Play".
    t->SetText("typed over");
    changes = 0;
    // The same id does not bring the translation back, so the typed text survives. A different id,
    // as below, replaces it.
    t->SetTranslateId("Play");
    EXPECT_EQ(t->text(), "typed over");
    EXPECT_EQ(changes, 0);
    t->SetTranslateId("Settings");
    EXPECT_EQ(t->text(), "Settings");
    EXPECT_EQ(t->TranslateId(), "Settings");
}

TEST_F(MultiLanguageTextTest, NeedToChangeFontFalseKeepsTheCreationStyle) {
    MultiLanguageManager::SetCurrentLanguage("ru");
    engine::SceneObject* obj = scene->CreateObject("LanguageButton");
    obj->SetActive(false);
    auto* t = obj->AddComponent<MultiLanguageText>("Play");
    // The flag has to be off before the preset is set, or the preset would be applied at once and
    // the size check below would fail.
    t->NeedToChangeFont = false;
    t->SetFontStylePreset(shout);  // not applied: the flag is off
    EXPECT_EQ(t->fontSize(), 28);  // the engine text's own size
    obj->SetActive(true);          // creation applies it anyway
    EXPECT_EQ(t->fontSize(), 40);
    EXPECT_EQ(t->text(), "ИГРАТЬ");
    // The German alternative asks for size 28 and lower case. The caption keeps the Russian size
    // 40 and upper case it was created with, and so turns "Spielen" into "SPIELEN".
    MultiLanguageManager::SetCurrentLanguage("de");
    EXPECT_EQ(t->fontSize(), 40);
    EXPECT_EQ(t->CaseFormat(), CaseFormat::UpperCase);
    EXPECT_EQ(t->text(), "SPIELEN");  // the translation still follows
}

TEST_F(MultiLanguageTextTest, FollowsLanguageChangesOnlyWhileEnabled) {
    // Counts are compared with this starting value, so the test does not depend on the event
    // having no other listeners.
    const std::size_t before = MultiLanguageManager::OnLanguageChange.Count();
    MultiLanguageText* t = Make("Settings");
    EXPECT_EQ(MultiLanguageManager::OnLanguageChange.Count(), before + 1);
    MultiLanguageManager::SetCurrentLanguage("de");
    EXPECT_EQ(t->text(), "Einstellungen");

    t->SetEnabled(false);
    EXPECT_EQ(MultiLanguageManager::OnLanguageChange.Count(), before);
    MultiLanguageManager::SetCurrentLanguage("vi");
    EXPECT_EQ(t->text(), "Einstellungen");  // missed while disabled
    t->SetEnabled(true);
    EXPECT_EQ(t->text(), "Cài đặt");  // caught up

    // Deactivating the whole object must have the same effect as disabling the component: the
    // change is missed, then caught up on activation.
    t->Object().SetActive(false);
    MultiLanguageManager::SetCurrentLanguage("ru");
    t->Object().SetActive(true);
    EXPECT_EQ(t->text(), "Настройки");

    // The caption is destroyed with its object, so t must not be used after this line.
    engine::SceneObject::DestroyImmediate(&t->Object());
    EXPECT_EQ(MultiLanguageManager::OnLanguageChange.Count(), before);
    MultiLanguageManager::SetCurrentLanguage("en");  // nothing left to call
}

TEST_F(MultiLanguageTextTest, MissingIdsKeepTheTextAndNeverLeaveItBlank) {
    testsupport::LogCapture logs;
    // Three cases: an id that only English has, an id no table has on an empty caption, and the
    // same unknown id on a caption with authored text.
    MultiLanguageText* english = Make("Only English");
    MultiLanguageText* unknown = Make("No Such Id");
    MultiLanguageText* authored = Make("No Such Id", nullptr, "", "Authored");
    EXPECT_EQ(english->text(), "English only");
    EXPECT_EQ(unknown->text(), "No Such Id");  // an empty caption shows its id
    EXPECT_EQ(authored->text(), "Authored");

    MultiLanguageManager::SetCurrentLanguage("de");
    EXPECT_EQ(english->text(), "English only");  // the last language's translation stays
    EXPECT_EQ(unknown->text(), "No Such Id");

    // A language file without entries: nothing changes on screen.
    MultiLanguageManager::SetCurrentLanguage("xx");
    EXPECT_TRUE(logs.Contains("Language not found"));
    // The empty table was refused and German stays in force, so even a caption created after the
    // attempt shows "Spielen".
    EXPECT_EQ(Make("Play")->text(), "Spielen");
    EXPECT_EQ(english->text(), "English only");
    // The single line is the one about "xx"; the unknown ids and the one German lacks added none.
    EXPECT_EQ(logs.lines.size(), 1u) << "a missing id logs nothing";
}

TEST_F(MultiLanguageTextTest, TextsBeforeTheFirstLanguageKeepWhatTheyWereGiven) {
    // Undoes the load made in SetUp, so the caption is created while there is no table to look in.
    MultiLanguageManager::ResetForTests();  // nothing loaded yet
    MultiLanguageText* t = Make("Play", nullptr, "", "Start");
    EXPECT_EQ(t->text(), "Start");
    // The caption was already listening when it had no translation, so the first load reaches it
    // like any later change and replaces "Start".
    MultiLanguageManager::LoadNewLanguage();  // the first table arrives
    EXPECT_EQ(t->text(), "Play");
    MultiLanguageManager::SetCurrentLanguage("ru");
    EXPECT_EQ(t->text(), "Играть");
}

TEST_F(MultiLanguageTextTest, ACopyFromATemplateIsItsOwnCaption) {
    // The template is created on its own, outside the scene; only the copy is placed under the
    // scene's root.
    auto templ = std::make_unique<engine::SceneObject>("Template");
    auto* source = templ->AddComponent<MultiLanguageText>("Play");
    source->SetFontStylePreset(shout);
    source->SetAdditionalSymbols("!");
    // Adds 100 per call, so a listener carried over to the copy could not be mistaken for the
    // single steps that Make's listeners count.
    source->OnTextChanged.Add(this, [this] { changes += 100; });
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*templ, &scene->Root());
    auto* t = copy->GetComponent<MultiLanguageText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TranslateId(), "Play");
    EXPECT_EQ(t->AdditionalSymbols(), "!");
    // The copy refers to the same preset as its source, while its text and listeners are its own.
    EXPECT_EQ(t->FontStylePreset(), source->FontStylePreset());
    changes = 0;
    MultiLanguageManager::SetCurrentLanguage("de");
    EXPECT_EQ(t->text(), "spielen!");
    EXPECT_EQ(changes, 0) << "the template's listeners are not copied";
}

}  // namespace
