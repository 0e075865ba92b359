/*
 * Checks that the list of screen sizes and language codes drops bad rows one by one and keeps the
 * rest, and that the shipped asset is filled in.
 */
#include "localisation/ScreenAndLanguages.h"

#include <gtest/gtest.h>

#include "engine/RunState.h"
#include "localisation/LocalisationTestSupport.h"

using MultiLanguage::ScreenAndLanguages;

TEST(ScreenAndLanguagesTest, ReadsSizesAndCodesAndSkipsBadRows) {
    testsupport::LogCapture log;
    const ScreenAndLanguages a = ScreenAndLanguages::Parse(R"({
        "Dimensions": [
            {"PlatformName": "Android", "Dimensions": [[720, 1280], [0, 10], "big", [1080, 2340]]},
            {"Dimensions": [[1, 1]]},
            {"PlatformName": "Desktop"}
        ],
        "Languages": ["en", "../etc", 7, "zh-tw"]})",
                                                           "test");
    // The platform without a name is dropped, but "Desktop" without sizes stays with an empty
    // list.
    ASSERT_EQ(a.Dimensions().size(), 2u);
    EXPECT_EQ(a.Dimensions()[0].PlatformName, "Android");
    // The zero width and the string are skipped, so 1080 by 2340 moves up to index 1.
    ASSERT_EQ(a.Dimensions()[0].Dimensions.size(), 2u);
    EXPECT_EQ(a.Dimensions()[0].Dimensions[1].x, 1080);
    EXPECT_TRUE(a.Dimensions()[1].Dimensions.empty());
    EXPECT_EQ(a.Languages(), (std::vector<std::string>{"en", "zh-tw"}));
    EXPECT_TRUE(log.Contains("skipped a platform without a name"));
    EXPECT_TRUE(log.Contains("skipped a language that is not a code"));

    // A root of the wrong kind gives an empty result and a log line.
    EXPECT_TRUE(ScreenAndLanguages::Parse("[1, 2]", "test").Languages().empty());
    EXPECT_TRUE(log.Contains("is not an object"));
}

TEST(ScreenAndLanguagesTest, ShippedAssetListsEveryShippedLanguage) {
    l10ntest::ResetAll();
    engine::RunState::Reset();
    const ScreenAndLanguages& shipped = ScreenAndLanguages::Get();
    // Tied to the shipped asset: adding or removing a language there means changing this number.
    EXPECT_EQ(shipped.Languages().size(), 12u);
    EXPECT_FALSE(shipped.Dimensions().empty());
    engine::RunState::Reset();
}
