/*
 * Checks the font style presets from JSON asset to drawn glyph: what each language gets from the
 * shipped presets, how Parse fills gaps and reports bad entries, how Get and Find behave, and
 * which face draws each character of the translations. The shipped values are repeated here as
 * tables, so a deliberate change to the asset needs the same change in the tables. Get and Find
 * work on shared static state, which the fixture clears around each test. Parse returns a separate
 * object, which lets tests feed it broken text without touching that state.
 */
#include "localisation/FontStylePresets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/sdl/SdlFontEngine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageText.h"

using MultiLanguage::CaseFormat;
using MultiLanguage::FontStylePreset;
using MultiLanguage::FontStylePresets;
using MultiLanguage::LanguageFontPreset;

namespace {

// The reset before a test makes its first Get or Find read the asset again, so a LogCapture made
// inside the test sees the messages of that load. The reset afterwards also returns to the shipped
// resource root when a test has switched to another one.
class FontStylePresetsTest : public testing::Test {
protected:
    void SetUp() override { l10ntest::ResetAll(); }
    void TearDown() override { l10ntest::ResetAll(); }
};

// Each code here is tried against each shipped preset. A language missing from CJK_FACE is
// expected to follow the Latin columns of the tables.
const std::vector<std::string> ALL_CODES = {"en", "ru", "zh-tw", "zh-cn", "fr", "de",
                                            "id", "ja", "ko",    "pt",    "es", "vi"};
// The regional face of the CJK collection per language; -1: none beyond the Latin one.
const std::map<std::string, int> CJK_FACE = {{"ja", 0}, {"ko", 1}, {"zh-cn", 2}, {"zh-tw", 3}};

// Per shipped preset: style, size for Latin-script languages, size for CJK, and the room
// the look gives that kind of text.
struct ShippedRow {
    const char* preset;
    engine::FontStyle style;
    int latinSize;
    int cjkSize;
    // Both bounds are inclusive and apply to both scripts. Body, for instance, has 30 for Latin
    // and 28 for CJK, and both must lie in 28 to 32.
    int minSize, maxSize;
    // Applies to languages outside CJK_FACE only; the CJK ones are expected to have
    // CaseFormat::Normal in each preset, Caps included.
    CaseFormat latinCase;
};
// The test compares the number of rows with the number of loaded presets, so a preset added to the
// asset fails until it has a row here.
const ShippedRow SHIPPED[] = {
    {"Title", engine::FontStyle::Bold, 56, 56, 56, 64, CaseFormat::Normal},
    {"Heading", engine::FontStyle::Bold, 56, 56, 56, 64, CaseFormat::Normal},
    {"Button", engine::FontStyle::Bold, 40, 40, 36, 40, CaseFormat::Normal},
    {"Number", engine::FontStyle::Bold, 40, 40, 36, 40, CaseFormat::Normal},
    {"Body", engine::FontStyle::Normal, 30, 28, 28, 32, CaseFormat::Normal},
    {"Label", engine::FontStyle::Normal, 28, 28, 28, 32, CaseFormat::Normal},
    {"Small", engine::FontStyle::Normal, 24, 24, 22, 24, CaseFormat::Normal},
    {"Caps", engine::FontStyle::Bold, 24, 24, 22, 24, CaseFormat::UpperCase},
};

TEST_F(FontStylePresetsTest, ShippedPresetsGiveEveryLanguageItsFontAndSize) {
    // Has to exist before Get() below, since that call does the loading and a complaint logged
    // earlier would be missed.
    testsupport::LogCapture logs;
    const FontStylePresets& presets = FontStylePresets::Get();
    // The message after << is evaluated only when the check fails, and then there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    ASSERT_EQ(presets.Presets().size(), std::size(SHIPPED));
    for (const ShippedRow& row : SHIPPED) {
        const auto preset = presets.Preset(row.preset);
        // ASSERT rather than EXPECT, because the inner loop dereferences the pointer.
        ASSERT_NE(preset, nullptr) << row.preset;
        for (const std::string& code : ALL_CODES) {
            SCOPED_TRACE(std::string(row.preset) + " in " + code);
            const LanguageFontPreset& style = preset->StyleFor(code);
            const auto cjk = CJK_FACE.find(code);
            const bool isCjk = cjk != CJK_FACE.end();
            EXPECT_EQ(style.FontStyle, row.style);
            // For Body this gives 28 in "ja" and 30 in "vi": Vietnamese is not in CJK_FACE and
            // counts as Latin here.
            EXPECT_EQ(style.Size, isCjk ? row.cjkSize : row.latinSize);
            EXPECT_GE(style.Size, row.minSize);
            EXPECT_LE(style.Size, row.maxSize);
            EXPECT_EQ(style.CaseFormat, isCjk ? CaseFormat::Normal : row.latinCase);
            EXPECT_GE(style.LineSpacing, 1.0f);

            // Every language draws Latin letters and digits in DejaVu Sans, so numbers look
            // alike everywhere; CJK languages take the rest from their regional face.
            ASSERT_NE(style.Font, nullptr);
            EXPECT_EQ(style.Font->file().filename(), "DejaVuSans.ttf");
            EXPECT_TRUE(style.Font->HasOwnFace(engine::FontStyle::Bold));
            // The definition is what the asset asked for, while the Fallbacks() of the font
            // further down are the faces really opened. Checking both tells a wrong asset entry
            // from a wrong load.
            const auto* def = presets.Definition(style.FontName);
            ASSERT_NE(def, nullptr);
            ASSERT_EQ(def->Fallbacks.size(), 1u);
            EXPECT_EQ(def->Fallbacks[0].File, "Fonts/NotoSansCJK-Regular.ttc");
            // Languages outside CJK_FACE still have the collection as fallback, with face 0, the
            // same index as "ja".
            EXPECT_EQ(def->Fallbacks[0].Face, isCjk ? cjk->second : 0);
            const auto fallbacks = style.Font->Fallbacks();
            ASSERT_EQ(fallbacks.size(), 1u);
            EXPECT_EQ(fallbacks[0]->file().filename(), "NotoSansCJK-Regular.ttc");
            // All four regional faces share one file name, so only the index shows that "ko" got
            // face 1 and not the Japanese 0.
            EXPECT_EQ(fallbacks[0]->faceIndex(), isCjk ? cjk->second : 0);
        }
    }
}

// Korean stands for the CJK languages here; the other three are not checked for the exact spacing.
TEST_F(FontStylePresetsTest, VietnameseAndCjkBodyTextGetRoomBetweenLines) {
    const auto body = FontStylePresets::Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->StyleFor("en").LineSpacing, 1.0f);
    EXPECT_FLOAT_EQ(body->StyleFor("vi").LineSpacing, 1.1f);
    EXPECT_FLOAT_EQ(body->StyleFor("ko").LineSpacing, 1.1f);
    // The Vietnamese variant changes the spacing only.
    EXPECT_EQ(body->StyleFor("vi").Font, body->StyleFor("en").Font);
    // Comparing with "en" instead of a number keeps this valid when the Body size changes, as long
    // as the two stay equal.
    EXPECT_EQ(body->StyleFor("vi").Size, body->StyleFor("en").Size);
}

// Compares pointers, not contents: two separately opened copies of the same face would fail.
TEST_F(FontStylePresetsTest, FacesSharedBetweenFontsAreOpenedOnce) {
    const FontStylePresets& presets = FontStylePresets::Get();
    const auto latin = presets.FontNamed("Latin");
    const auto japanese = presets.FontNamed("Japanese");
    const auto korean = presets.FontNamed("Korean");
    ASSERT_TRUE(latin && japanese && korean);
    // Distinct fonts (each has its own fallbacks) over one shared face per collection index.
    EXPECT_NE(latin, japanese);
    // Latin and Japanese both fall back to face 0 of the collection and so share one object.
    // Korean uses face 1 of the same file, which must be another object.
    EXPECT_EQ(latin->Fallbacks()[0], japanese->Fallbacks()[0]);
    EXPECT_NE(latin->Fallbacks()[0], korean->Fallbacks()[0]);
}

// One asset holding good and bad entries side by side, so the test also shows that a bad entry
// does not take its neighbours with it. The second "ja", the second "Big" and the numeric
// CaseFormat are deliberate; the test below counts on the order of the duplicates.
const char* TEST_ASSET = R"({
  "Fonts": {"Sans": {"File": "Fonts/DejaVuSans"}, "Missing": {"File": "Fonts/NoSuchFont"}, "Empty": {"File": ""}},
  "Presets": [
    {"FontStyleName": "Big",
     "Default": {"Font": "Sans", "FontStyle": "Bold", "Size": 50, "CaseFormat": "UpperCase", "LineSpacing": 1.2},
     "Alternatives": [
       {"Language": "ja", "Size": 44},
       {"Language": "ja", "Size": 10},
       {"Language": "ru", "CaseFormat": 2, "FontStyle": "Italic"},
       {"Size": 12},
       {"Language": "de", "Font": "Nope", "Size": -4, "CaseFormat": "Shout", "FontStyle": "Heavy", "LineSpacing": "x"}
     ]},
    {"FontStyleName": "Plain"},
    {"FontStyleName": "Big", "Default": {"Size": 1}},
    {"Default": {"Size": 1}},
    {"FontStyleName": "Gone", "Default": {"Font": "Missing"}}
  ]
})";

TEST_F(FontStylePresetsTest, ParseFillsDefaultsAndInheritsFromTheDefaultStyle) {
    testsupport::LogCapture logs;
    // Parse works on the given text, but the font files it names are still looked up under the
    // resource root set by the fixture.
    const FontStylePresets presets = FontStylePresets::Parse(TEST_ASSET, "test");
    const auto big = presets.Preset("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Default.FontName, "Sans");
    EXPECT_EQ(big->Default.Size, 50);
    // The four are both "ja" entries, "ru" and "de". A repeated code stays in the list and is
    // merely never reached by StyleFor.
    ASSERT_EQ(big->Alternatives.size(), 4u);  // the one without a language is skipped

    // The first alternative for a code wins; its missing fields are the default's.
    const LanguageFontPreset& ja = big->StyleFor("ja");
    // 44 comes from the first "ja" entry; 10 would mean that the later one had won.
    EXPECT_EQ(ja.Size, 44);
    EXPECT_EQ(ja.FontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(ja.CaseFormat, CaseFormat::UpperCase);
    EXPECT_FLOAT_EQ(ja.LineSpacing, 1.2f);
    EXPECT_EQ(ja.Font, big->Default.Font);

    const LanguageFontPreset& ru = big->StyleFor("ru");
    // The asset gives the number 2 here, so a case format can be written as the enum's value as
    // well as by name.
    EXPECT_EQ(ru.CaseFormat, CaseFormat::LowerCare);
    EXPECT_EQ(ru.FontStyle, engine::FontStyle::Italic);

    // Bad values keep what the default gave, an unknown font leaves the engine's default.
    const LanguageFontPreset& de = big->StyleFor("de");
    // The font is the exception to inheriting: "Nope" gives null, not the "Sans" of the default,
    // while the bad size of -4 falls back to 50.
    EXPECT_EQ(de.Font, nullptr);
    EXPECT_EQ(de.Size, 50);
    EXPECT_EQ(de.CaseFormat, CaseFormat::UpperCase);
    EXPECT_EQ(de.FontStyle, engine::FontStyle::Bold);
    EXPECT_FLOAT_EQ(de.LineSpacing, 1.2f);

    // Codes are matched exactly; anything else is the default.
    EXPECT_EQ(&big->StyleFor("JA"), &big->Default);
    EXPECT_EQ(&big->StyleFor(""), &big->Default);

    // A preset without a default has the record's defaults.
    const auto plain = presets.Preset("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Default.Size, 60);
    EXPECT_EQ(plain->Default.Font, nullptr);
    EXPECT_EQ(plain->Default.FontStyle, engine::FontStyle::Normal);
    EXPECT_EQ(plain->Default.CaseFormat, CaseFormat::Normal);
    EXPECT_FLOAT_EQ(plain->Default.LetterSpacing, 0.0f);
    EXPECT_FLOAT_EQ(plain->Default.LineSpacing, 1.0f);

    // The second "Big" and the nameless preset are skipped; a missing file leaves no font.
    EXPECT_EQ(presets.Presets().size(), 3u);
    EXPECT_EQ(presets.Preset("Big")->Default.Size, 50);
    EXPECT_EQ(presets.Preset("Gone")->Default.Font, nullptr);
    EXPECT_EQ(presets.Definition("Empty"), nullptr);

    // Each fault has its own message, so the author of an asset can find the entry. The repeated
    // "ja" is not among the messages expected here.
    for (const char* expected :
         {"font file not found: Fonts/NoSuchFont", "skipped font \"Empty\"",
          "skipped an alternative without a language", "unknown font \"Nope\"", "size -4",
          "unknown case format \"Shout\"", "unknown font style \"Heavy\"", "line spacing \"x\"",
          "skipped a second preset \"Big\"", "skipped a preset without a name"})
        EXPECT_TRUE(logs.Contains(expected)) << expected;
}

TEST_F(FontStylePresetsTest, UnreadableOrMissingAssetsGiveNoPresets) {
    testsupport::LogCapture logs;
    EXPECT_TRUE(FontStylePresets::Parse("not json", "a").Presets().empty());
    // Valid JSON, but an array at the top, which is refused just like text that does not parse.
    EXPECT_TRUE(FontStylePresets::Parse("[]", "b").Presets().empty());
    EXPECT_TRUE(FontStylePresets::Parse(R"({"Fonts": {}})", "c").Presets().empty());
    EXPECT_TRUE(logs.Contains("Font style presets a: not a JSON object"));
    EXPECT_TRUE(logs.Contains("Font style presets c: no \"Presets\" list"));

    // An existing but empty folder as resource root. It is deleted when the test body ends, and
    // TearDown then goes back to the shipped root.
    l10ntest::TempResources empty;
    l10ntest::ResetAll(empty.Root().string());
    // Get() still returns a usable object when the asset is missing, so callers need no null check
    // on it, only on what they look up.
    EXPECT_TRUE(FontStylePresets::Get().Presets().empty());
    EXPECT_TRUE(logs.Contains("Font style presets not found: FontStylePresets"));
}

TEST_F(FontStylePresetsTest, AnUnknownNameIsLoggedOnce) {
    testsupport::LogCapture logs;
    EXPECT_EQ(FontStylePresets::Find("Tiny"), nullptr);
    EXPECT_EQ(FontStylePresets::Find("Tiny"), nullptr);
    // Two failed lookups, one line: elements asking for the same wrong name again do not flood the
    // log.
    EXPECT_EQ(logs.Count("Font style preset not found: \"Tiny\""), 1u);
    EXPECT_NE(FontStylePresets::Find("Title"), nullptr);
    // The same preset object each time, so elements can share it.
    EXPECT_EQ(FontStylePresets::Find("Title"), FontStylePresets::Find("Title"));
}

}  // namespace

// The styles over the real fonts: every character of every language's texts is drawn by
// a face that has it, and what DejaVu lacks in a CJK language comes from its regional face.
TEST_F(FontStylePresetsTest, EveryLanguageDrawsAllItsTextsInItsStyles) {
    // Declared before the scene, so it is destroyed after it and outlives the text components that
    // draw with its fonts.
    backend::SdlFontEngine fonts;
    ASSERT_TRUE(fonts.Ready());
    engine::UiSystem::SetFonts(&fonts);
    engine::Scene scene;
    engine::SceneObject* obj = scene.CreateObject("Caption");
    obj->Rect().SetSize({600, 100});
    auto* text = obj->AddComponent<MultiLanguage::MultiLanguageText>();
    // With overflow both ways the 600 by 100 box does not cut long translations, so their last
    // characters are checked too.
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    // Tags in a translation are then laid out as ordinary characters, which need a face like the
    // rest.
    text->SetRichText(false);
    for (const std::string& code : ALL_CODES) {
        MultiLanguage::MultiLanguageManager::SetCurrentLanguage(code);
        // Stops at once if the switch did not take; otherwise the loops below would check another
        // language's texts under this code.
        ASSERT_EQ(MultiLanguage::MultiLanguageManager::CurrentLanguage(), code);
        const auto cjk = CJK_FACE.find(code);
        for (const char* presetName : {"Body", "Button"}) {
            text->SetFontStylePreset(presetName);
            std::size_t fromCjkFace = 0;
            for (const auto& [id, translation] : MultiLanguage::MultiLanguageManager::Dictionary) {
                text->SetText(translation);
                const engine::TextMesh& mesh = text->Mesh();
                for (const engine::TextGlyph& g : mesh.glyphs) {
                    // A glyph without a font has no face to ask.
                    if (!g.font) continue;
                    ASSERT_TRUE(g.font->HasGlyph(g.codepoint))
                        << code << " " << presetName << " \"" << id << "\": U+" << std::hex
                        << static_cast<std::uint32_t>(g.codepoint) << " has no face";
                    // The extension tells the two sources apart: DejaVuSans.ttf is the main face,
                    // NotoSansCJK-Regular.ttc the fallback collection.
                    if (g.font->file().extension() == ".ttc") {
                        ++fromCjkFace;
                        // Must stay an ASSERT, as the next line dereferences cjk. It also means
                        // that a translation in a Latin-style language may not contain a character
                        // that DejaVu lacks.
                        ASSERT_NE(cjk, CJK_FACE.end()) << code << " \"" << id << "\" needs the CJK face";
                        EXPECT_EQ(g.font->faceIndex(), cjk->second) << code;
                    }
                }
            }
            if (cjk != CJK_FACE.end()) {
                // Guards against passing for nothing: without a count, a CJK text that never
                // reached its regional face would satisfy the checks above.
                EXPECT_GT(fromCjkFace, 100u) << code;
            }
        }
    }
    obj = nullptr;
    // UiSystem holds a pointer to the local font engine, so it is cleared before that object goes
    // out of scope.
    engine::UiSystem::SetFonts(nullptr);
}
