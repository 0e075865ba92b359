/*
 * Checks the colour palette: the shipped data, the lookup rules, and how bad or absent data is
 * handled. Tests of the shipped colours go through the shared instance and the static getters,
 * while the rule tests parse small JSON texts into palettes of their own. Log lines are captured
 * throughout most of the tests, because a problem shows itself as a log entry plus a fallback
 * result and not as an error to the caller.
 */
#include "localisation/ColorsPreset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "localisation/LocalisationTestSupport.h"

using MultiLanguage::ColorName;
using MultiLanguage::ColorShade;
using MultiLanguage::ColorsPreset;

namespace {

// The palette is loaded once and shared, so it is reset on both sides of each test; otherwise one
// test's palette would reach the next.
class ColorsPresetTest : public testing::Test {
protected:
    void SetUp() override { l10ntest::ResetAll(); }
    void TearDown() override { l10ntest::ResetAll(); }
};

std::string Hex(const engine::Color& c) {
    // The text needs 10 bytes: the hash sign, eight digits and the terminator. Digits are upper
    // case and zero-padded, so they compare directly with the table below.
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", c.ToRgba());
    return buf;
}

TEST_F(ColorsPresetTest, ShippedPaletteHasEveryNameInEveryShade) {
    testsupport::LogCapture logs;
    const ColorsPreset& palette = ColorsPreset::Instance();
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    // 14 names times 3 shades.
    EXPECT_EQ(palette._presets.size(), 42u);
    for (int n = 0; n < 14; ++n) {
        for (int s = 0; s < 3; ++s) {
            const auto name = static_cast<ColorName>(n);
            const auto shade = static_cast<ColorShade>(s);
            const std::string label = ColorsPreset::ToString(name) + " " + ColorsPreset::ToString(shade);
            int exact = 0;
            // Each match adds 1, so an absent pair gives 0 and a duplicate 2. Together with the
            // total of 42 this leaves no room for stray rows.
            for (const auto& p : palette._presets) exact += p.ColorName == name && p.ColorShade == shade;
            EXPECT_EQ(exact, 1) << label;
            const engine::Color c = ColorsPreset::GetColorByNameShade(name, shade);
            EXPECT_EQ(c.a, 1.0f) << label;
            EXPECT_EQ(ColorsPreset::GetColorByStringName(label), c) << label;
            EXPECT_EQ(ColorsPreset::GetColorByNameShade(ColorsPreset::ToString(name),
                                                        ColorsPreset::ToString(shade)),
                      c);
        }
    }
    // The first check covered loading only; this one shows that none of the lookups logged a miss
    // either.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST_F(ColorsPresetTest, NormalShadesAreTheRichTextColours) {
    const struct {
        ColorName name;
        const char* hex;
    } rows[] = {{ColorName::Red, "#F65937FF"},    {ColorName::Blue, "#51A2FFFF"},
                {ColorName::Purple, "#623FC9FF"}, {ColorName::Yellow, "#FFD627FF"},
                {ColorName::Orange, "#D94C08FF"}, {ColorName::Brown, "#58220CFF"},
                {ColorName::Green, "#20D98EFF"}};
    for (const auto& r : rows)
        EXPECT_EQ(Hex(ColorsPreset::GetColorByNameShade(r.name, ColorShade::Normal)), r.hex)
            << ColorsPreset::ToString(r.name);
    // Light is lighter and Dark darker than Normal, for every name.
    for (int n = 0; n < 14; ++n) {
        const auto name = static_cast<ColorName>(n);
        // Brightness is measured as the plain sum of the three channels, without alpha.
        auto sum = [&](ColorShade s) {
            const engine::Color c = ColorsPreset::GetColorByNameShade(name, s);
            return c.r + c.g + c.b;
        };
        EXPECT_GT(sum(ColorShade::Light), sum(ColorShade::Normal)) << ColorsPreset::ToString(name);
        EXPECT_LT(sum(ColorShade::Dark), sum(ColorShade::Normal)) << ColorsPreset::ToString(name);
    }
}

// Only red varies, so the red value of a result tells which row the lookup chose. The string name
// is always "x" and thus gives no hint of the colour.
std::string Row(const char* name, const char* shade, float r) {
    return std::string(R"({"ColorStringName": "x", "ColorName": ")") + name + R"(", "ColorShade": ")" +
           shade + R"(", "ColorPattern": {"r": )" + std::to_string(r) + R"(, "g": 0, "b": 0, "a": 1}})";
}

TEST_F(ColorsPresetTest, LookupPrefersTheExactShadeElseTheLastOfTheName) {
    struct Case {
        const char* what;
        std::string rows;
        float expectedRed;
    };
    const Case cases[] = {
        {"no Normal: the last Yellow", Row("Yellow", "Light", 0.1f) + "," + Row("Yellow", "Dark", 0.2f),
         0.2f},
        {"Normal first wins over a later Dark",
         Row("Yellow", "Normal", 0.3f) + "," + Row("Yellow", "Dark", 0.4f), 0.3f},
        {"the first of two exact entries",
         Row("Yellow", "Dark", 0.5f) + "," + Row("Yellow", "Normal", 0.6f) + "," +
             Row("Yellow", "Normal", 0.7f) + "," + Row("Yellow", "Light", 0.8f),
         0.6f},
        {"other names do not count", Row("Gray", "Normal", 0.9f) + "," + Row("Yellow", "Light", 0.25f),
         0.25f},
    };
    // Every case asks for Yellow Normal. In the third, the rows 0.5, 0.6, 0.7 and 0.8 hold two
    // exact matches and the first of them, 0.6, wins; in the first case no row matches exactly, so
    // the last Yellow, 0.2, is taken.
    for (const Case& c : cases) {
        const ColorsPreset palette = ColorsPreset::Parse(R"({"_presets": [)" + c.rows + "]}", "test");
        EXPECT_FLOAT_EQ(palette.Find(ColorName::Yellow, ColorShade::Normal).r, c.expectedRed) << c.what;
    }
}

TEST_F(ColorsPresetTest, AMissingColourLogsOnceAndIsTransparentBlack) {
    testsupport::LogCapture logs;
    const ColorsPreset palette =
        ColorsPreset::Parse(R"({"_presets": [)" + Row("Gray", "Normal", 0.5f) + "]}", "t");
    // Three identical misses must leave a single log line, so a colour asked for again and again
    // does not flood the log.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(palette.Find(ColorName::Lime, ColorShade::Dark), ColorsPreset::MISSING_COLOR);
    EXPECT_EQ(logs.Count("Colour not in the palette: Lime Dark; drawn transparent"), 1u);
    EXPECT_EQ(ColorsPreset::MISSING_COLOR, engine::Color(0, 0, 0, 0));

    EXPECT_EQ(palette.FindByStringName("Lime Dark"), ColorsPreset::MISSING_COLOR);
    EXPECT_EQ(ColorsPreset::GetColorByNameShade("Magenta", "Normal"), ColorsPreset::MISSING_COLOR);
    // The shipped palette does have "Yellow Normal", so the small n alone causes this miss.
    EXPECT_EQ(ColorsPreset::GetColorByNameShade("Yellow", "normal"),
              ColorsPreset::MISSING_COLOR);  // exact names
    EXPECT_TRUE(logs.Contains("Colour not in the palette: \"Magenta Normal\""));
    EXPECT_TRUE(logs.Contains("Colour not in the palette: \"Yellow normal\""));
}

TEST_F(ColorsPresetTest, BadRowsAreSkippedAndTheRestKept) {
    testsupport::LogCapture logs;
    // Ten rows, of which the 1st, 6th and 10th are usable. The others fail through an unknown name
    // or shade, a channel of 2 where 1 is the maximum, a colour given as text, number 14 when
    // names end at 13, a string name that is a number, and a row that is no object.
    const std::string text = R"({"_presets": [
        {"ColorStringName": "Sand Light", "ColorName": "Sand", "ColorShade": "Light",
         "ColorPattern": {"r": 1, "g": 0.9, "b": 0.7, "a": 1}},
        {"ColorName": "Teal", "ColorShade": "Light"},
        {"ColorName": "Sand", "ColorShade": "Darkest"},
        {"ColorName": "Sand", "ColorShade": "Dark", "ColorPattern": {"r": 2, "g": 0, "b": 0, "a": 1}},
        {"ColorName": "Sand", "ColorShade": "Dark", "ColorPattern": "#FF0000"},
        {"ColorName": 12, "ColorShade": 2, "ColorPattern": {"r": 0, "g": 0.2, "b": 0.4}},
        {"ColorName": 14},
        {"ColorStringName": 5},
        "Sand",
        {}
    ]})";
    const ColorsPreset palette = ColorsPreset::Parse(text, "test");
    // Kept rows close up in their original order, so index 2 below is the tenth row. ASSERT guards
    // that indexing.
    ASSERT_EQ(palette._presets.size(), 3u);
    EXPECT_EQ(palette._presets[0].ColorStringName, "Sand Light");
    // Enum values as numbers read too; a missing alpha is opaque.
    EXPECT_EQ(palette.Find(ColorName::Ocean, ColorShade::Dark), engine::Color(0, 0.2f, 0.4f, 1));
    // An empty row is the record's defaults: "Gray Normal", white.
    EXPECT_EQ(palette._presets[2].ColorStringName, "Gray Normal");
    EXPECT_EQ(palette._presets[2].ColorName, ColorName::Gray);
    EXPECT_EQ(palette._presets[2].ColorShade, ColorShade::Normal);
    EXPECT_EQ(palette._presets[2].ColorPattern, engine::Color::White());
    // Entries are numbered from 1 as they stand in the list, counting skipped ones, so a message
    // points to the row in the source.
    for (const char* line :
         {"entry 2, unknown ColorName \"Teal\"", "entry 3, unknown ColorShade \"Darkest\"",
          "entry 4, ColorPattern is not", "entry 5, ColorPattern is not", "entry 7, unknown ColorName 14",
          "entry 8, ColorStringName is not text", "entry 9, not an object"})
        EXPECT_TRUE(logs.Contains(line)) << line;
}

TEST_F(ColorsPresetTest, AMissingAssetIsAnEmptyPalette) {
    testsupport::LogCapture logs;
    l10ntest::TempResources empty;
    // Points the resources at an empty folder and drops the loaded palette, so the next Instance
    // call has to look there.
    l10ntest::ResetAll(empty.Root().string());
    EXPECT_TRUE(ColorsPreset::Instance()._presets.empty());
    EXPECT_EQ(ColorsPreset::GetColorByNameShade(ColorName::Yellow, ColorShade::Normal),
              ColorsPreset::MISSING_COLOR);
    EXPECT_EQ(logs.Count("Palette not found: BrisvaneColorsPreset"), 1u);
    // Loaded once: asking again does not try the disk again.
    ColorsPreset::Instance();
    EXPECT_EQ(logs.Count("Palette not found: BrisvaneColorsPreset"), 1u);

    empty.Write("BrisvaneColorsPreset.json", "[1, 2]");
    // Without this reset the empty palette from before would still be in use and the new file
    // would not be read. That file is valid JSON, but a list at the top level instead of an
    // object.
    ColorsPreset::ResetForTests();
    EXPECT_TRUE(ColorsPreset::Instance()._presets.empty());
    EXPECT_TRUE(logs.Contains("has no \"_presets\" list"));
}

}  // namespace
