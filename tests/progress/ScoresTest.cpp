/*
 * Checks the player's record: its first values, the exact text it is saved as, how that text is
 * read back, and what happens to a text that cannot be read. Scores::Instance() loads the record
 * from the "GameSave" entry on first use, setters pass changes on to sound, language and coin
 * listeners, and Save() writes the record back. A fixed clock and time zone make the saved dates
 * predictable. Tests that need the real file open Prefs on a scratch folder and read the JSON
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/Prefs.h"
#include "engine/RunState.h"
#include "engine/Scene.h"
#include "localisation/MultiLanguageManager.h"
#include "progress/GamePresets.h"
#include "progress/GameScores.h"
#include "progress/SaveText.h"
#include "progress/Scores.h"
#include "shared/TestSupport.h"

using engine::Prefs;
using MultiLanguage::MultiLanguageManager;
using UITemplate::GameScores;
using UITemplate::Scores;

namespace {
namespace fs = std::filesystem;

// The store's file as it is on disk.
nlohmann::json ReadStoreFile(const fs::path& dir) {
    // Goes around Prefs, so a value that has not been flushed yet does not show up here.
    std::ifstream in(dir / "prefs.json");
    return nlohmann::json::parse(in);
}

// The comparison is made on the whole string, so the order of the members and the format of the
// dates count too. LastSpin has no offset because it is still the minimum date, while the save
// date carries the offset of the fixed time zone.
constexpr const char* FRESH_TEXT =
    R"({"GooglePlayMessageShowed":false,"GooglePlayMessageAllowed":false,"LastSaveDate":"2026-12-22T19:56:06.1234567+01:00",)"
    R"("FromSave":false,"GamePlaySave":null,"Language":"en","IsSound":true,"IsPersonalized":true,"IsMusic":true,)"
    R"("BestScore":0,"Coin":50,"LastSpin":"0001-01-01T00:00:00"})";

class ScoresTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        // Saves stamp 2026-12-22 19:56:06.1234567 local time, one hour east of UTC.
        DateTime::SetClockForTests([] { return testsupport::UtcTicks(2026, 12, 22, 18, 56, 6, 1234567); });
    }
    void TearDown() override { testsupport::ResetGame(); }

    // What a new run of the program sees: the store, and nothing else.
    static void Restart() {
        // Clears what the program holds in memory but leaves Prefs alone, so the next Instance()
        // has to read the stored text again.
        engine::RunState::Reset();
        MultiLanguageManager::ResetForTests();
    }

    // In the POSIX notation the sign is reversed: -1 means one hour ahead of UTC. As a member it
    // is in place before SetUp() runs.
    testsupport::EnvOverride tz_{"TZ", "XYZ-1"};
};

TEST_F(ScoresTest, AFirstLaunchStartsFromTheInitialValues) {
    const GameScores& s = Scores::Instance();
    EXPECT_EQ(s.Coin(), 50);
    EXPECT_EQ(s.CurrentLevelIndex, 1);
    EXPECT_EQ(s.CurrentLevelGroupIndex, 0);
    EXPECT_EQ(s.StarLevel(), 1);
    EXPECT_EQ(s.StarLevelProgress(), 0.0f);
    EXPECT_TRUE(s.IsSound());
    EXPECT_TRUE(s.IsMusic());
    EXPECT_FALSE(s.HasGamePlaySave());
    EXPECT_FALSE(Scores::HasSave());
    EXPECT_EQ(s.LastSpin, DateTime::MinValue());
    EXPECT_EQ(s.LastSaveDate, DateTime::MinValue());
    EXPECT_EQ(s.BestScore(), 0);
    EXPECT_TRUE(s.IsPersonalized());
    EXPECT_FALSE(Prefs::HasKey("GameSave"));  // nothing is written until a save
}

TEST_F(ScoresTest, AFreshRecordSavesExactlyThisText) {
    Scores::Save();
    EXPECT_EQ(Prefs::GetString("GameSave"), FRESH_TEXT);
}

TEST_F(ScoresTest, EverythingSavedComesBackInTheNextRun) {
    GameScores& s = Scores::Instance();
    s.GooglePlayMessageShowed = true;
    s.GooglePlayMessageAllowed = true;
    s.FromSave = true;
    s.SetIsSound(false);
    s.SetIsMusic(false);
    s.SetLanguage("ru");
    s.SetCoin(123);
    // 5000000 ticks of 100 ns are half a second, written as ".5" without trailing zeros. The last
    // argument is the offset in minutes, 60 for +01:00.
    s.LastSpin = *DateTime::FromParts(2026, 12, 21, 8, 30, 0, 5000000, DateTime::Kind::Local, 60);
    s.CurrentLevelIndex = 7;
    Scores::Save();
    const std::string saved = Prefs::GetString("GameSave");
    EXPECT_EQ(
        saved,
        R"({"GooglePlayMessageShowed":true,"GooglePlayMessageAllowed":true,"LastSaveDate":"2026-12-22T19:56:06.1234567+01:00",)"
        R"("FromSave":true,"GamePlaySave":null,"Language":"ru","IsSound":false,"IsPersonalized":true,"IsMusic":false,)"
        R"("BestScore":0,"Coin":123,"LastSpin":"2026-12-21T08:30:00.5+01:00"})");

    Restart();
    const GameScores& back = Scores::Instance();
    EXPECT_TRUE(back.GooglePlayMessageShowed);
    EXPECT_TRUE(back.GooglePlayMessageAllowed);
    EXPECT_TRUE(back.FromSave);
    EXPECT_FALSE(back.IsSound());
    EXPECT_FALSE(back.IsMusic());
    EXPECT_EQ(back.Language(), "ru");
    // Loading applies the language for real, so the dictionary has already changed and not just
    // the name in the record.
    EXPECT_EQ(MultiLanguageManager::Dictionary.at("Hello"), "Привет");
    EXPECT_EQ(back.Coin(), 123);
    EXPECT_EQ(back.LastSpin.ToIso8601(), "2026-12-21T08:30:00.5+01:00");
    EXPECT_EQ(back.LastSaveDate.ToIso8601(), "2026-12-22T19:56:06.1234567+01:00");
    EXPECT_EQ(back.CurrentLevelIndex, 1);  // the level in play is not saved

    Scores::Save();
    // The clock stands still, so saving a loaded record must give the same text character by
    // character. Anything lost or reformatted while reading would show here.
    EXPECT_EQ(Prefs::GetString("GameSave"), saved);
}

TEST_F(ScoresTest, TheOlderTenKeyTextStillLoads) {
    Prefs::SetString(
        "GameSave",
        R"({"GooglePlayMessageShowed":true,"GooglePlayMessageAllowed":false,"LastSaveDate":"2025-03-01T10:00:00+01:00",)"
        R"("FromSave":false,"GamePlaySave":null,"Language":"en","IsSound":true,"IsPersonalized":true,)"
        R"("IsMusic":false,"BestScore":0})");
    testsupport::LogCapture log;
    const GameScores& s = Scores::Instance();
    // The missing Coin and LastSpin are no error: they keep their initial values without a log
    // line.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(s.GooglePlayMessageShowed);
    EXPECT_FALSE(s.IsMusic());
    EXPECT_EQ(s.LastSaveDate.ToIso8601(), "2025-03-01T10:00:00+01:00");
    EXPECT_EQ(s.Coin(), 50);
    EXPECT_EQ(s.LastSpin, DateTime::MinValue());
}

TEST_F(ScoresTest, ReadingAppliesMembersInTextOrderThroughTheirSetters) {
    std::vector<std::string> heard;
    UITemplate::SoundManager::ToggleEffects.Add(
        this, [&](bool on) { heard.push_back(on ? "effects on" : "effects off"); });
    UITemplate::SoundManager::ToggleMusic.Add(
        this, [&](bool on) { heard.push_back(on ? "music on" : "music off"); });
    MultiLanguageManager::OnLanguageChange.Add(
        this, [&] { heard.push_back("language " + MultiLanguageManager::CurrentLanguage()); });

    // Member names match in any case. BestScore, IsPersonalized and CurrentLevelIndex are given
    // values that must not be taken over, and an unknown member is skipped along with its nested
    // content.
    const auto s = Scores::StringToData(
        R"({"ismusic":false,"IsSound":false,"LANGUAGE":"fr","BestScore":7,"IsPersonalized":false,)"
        R"("CurrentLevelIndex":9,"Unknown":{"deep":[1,2]},"GamePlaySave":{"Score":40}})");

    // The handlers write to a local vector, so they have to be removed before this test ends.
    UITemplate::SoundManager::ToggleEffects.Remove(this);
    UITemplate::SoundManager::ToggleMusic.Remove(this);
    MultiLanguageManager::OnLanguageChange.Remove(this);

    ASSERT_TRUE(s);
    // Follows the order of the text, where the music comes before the effects.
    EXPECT_EQ(heard, (std::vector<std::string>{"music off", "effects off", "language fr"}));
    EXPECT_FALSE(s->IsMusic());
    EXPECT_FALSE(s->IsSound());
    EXPECT_EQ(s->BestScore(), 0);
    EXPECT_TRUE(s->IsPersonalized());
    EXPECT_EQ(s->CurrentLevelIndex, 1);
    ASSERT_TRUE(s->HasGamePlaySave());
    // An object is enough for the saved play to exist, but its Score is not read from the text.
    EXPECT_EQ(s->GamePlaySave->Score(), 0);
}

TEST_F(ScoresTest, UnreadableTextsAreKeptAsideAndANewRecordStarts) {
    // Broken JSON, JSON that is no object, and objects with one bad member: a wrong type, a
    // fraction, a number of 2 to the power 32 that no 32-bit int holds, or a date that is none.
    // The objects start with a valid language, so that a partly applied text would give itself
    // away.
    const char* texts[] = {
        "",
        "{",
        "null",
        "[1,2]",
        R"("GameSave")",
        R"({"Language":"ru","IsSound":"no"})",
        R"({"Language":"ru","Coin":1.5})",
        R"({"Language":"ru","Coin":4294967296})",
        R"({"Language":"ru","LastSaveDate":"yesterday"})",
        R"({"Language":"ru","GamePlaySave":3})",
        R"({"Language":"ru","LastSpin":null})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        Prefs::SetString("GameSave", text);
        testsupport::LogCapture log;
        GameScores& s = Scores::Instance();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Saved game is unreadable"), std::string::npos) << log.lines[0];
        // The copy protects the player's data, because the next save replaces the original entry.
        EXPECT_EQ(Prefs::GetString("GameSave_unreadable"), text);
        EXPECT_EQ(Prefs::GetString("GameSave"), text);  // replaced only by the next save
        EXPECT_EQ(s.Coin(), 50);
        EXPECT_TRUE(s.IsSound());
        // A bad value stops the whole text: nothing before it was applied either.
        EXPECT_EQ(MultiLanguageManager::CurrentLanguage(), "en");
    }
}

TEST_F(ScoresTest, ASavedValueThatIsNoTextIsKeptAsItWas) {
    const fs::path dir = testsupport::ScratchFolder("bars-scores-notext");
    const char* values[] = {R"({"Coin":5,"Language":"ru"})", "42", "[1,[2]]", "true"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when Prefs opens it.
        std::ofstream(dir / "prefs.json") << R"({"GameSave":)" << value << "}";
        Prefs::Open(dir);
        testsupport::LogCapture log;
        EXPECT_EQ(Scores::Instance().Coin(), 50);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("not a text"), std::string::npos) << log.lines[0];
        Scores::Save();
        // Closed before the file is read, so the check sees what Prefs has left on disk.
        Prefs::Close();
        const auto stored = ReadStoreFile(dir);
        // The old value is kept as the JSON it was, not turned into a string.
        EXPECT_EQ(stored.at("GameSave_unreadable"), nlohmann::json::parse(value));
        EXPECT_TRUE(stored.at("GameSave").is_string());
    }
    fs::remove_all(dir);
}

TEST_F(ScoresTest, HandEditedCoinsAreClampedToWhatPlayCanHold) {
    const std::pair<const char*, int> cases[] = {
        {R"({"Coin":-5})", 0},
        {R"({"Coin":2147483647})", GameScores::MAX_COIN},
        {R"({"Coin":999999999})", GameScores::MAX_COIN},
        {R"({"Coin":0})", 0},
    };
    for (const auto& [text, coins] : cases) {
        SCOPED_TRACE(text);
        testsupport::ResetGame(BARS_TEST_DATA "/frame");
        Prefs::SetString("GameSave", text);
        testsupport::LogCapture log;
        GameScores& s = Scores::Instance();
        EXPECT_EQ(s.Coin(), coins);
        // If nothing was corrected, the text contains the resulting number. For -5 the result is
        // 0, which is not in the text, so a log line is expected. For a stored 0 it is there, and
        // the log must stay quiet.
        const bool corrected = std::string(text).find(std::to_string(coins)) == std::string::npos;
        EXPECT_EQ(log.Contains("out of range"), corrected);
        EXPECT_FALSE(log.Contains("unreadable"));
        s.SetCoin(s.Coin() + 100);  // a reward on top of the most coins does not overflow
    }
}

TEST_F(ScoresTest, CoinsReachTheDiskWithTheNextFlush) {
    const fs::path dir = testsupport::ScratchFolder("bars-scores-coins");
    fs::remove_all(dir);
    Prefs::Open(dir);
    // There is no call to Save() in this test: setting the coins on the held record is enough to
    // update the stored text.
    Scores::Instance().SetCoin(30);  // a hint bought
    Scores::Instance().SetCoin(55);  // a reward in the same frame
    Prefs::FlushIfDirty();           // the end of the frame
    // A kill now loses nothing: what is on disk already holds the coins.
    const auto stored = ReadStoreFile(dir);
    ASSERT_TRUE(stored.contains("GameSave"));
    EXPECT_NE(stored["GameSave"].get<std::string>().find(R"("Coin":55)"), std::string::npos);
    Prefs::Close();
    Restart();
    Prefs::Open(dir);
    EXPECT_EQ(Scores::Instance().Coin(), 55);
    // A record read for comparison is no player's: it saves nothing.
    const auto other = Scores::StringToData(R"({"Coin":5})");
    // This record is not the held one, so its change must not mark the store as dirty, or it would
    // overwrite the player's coins at the next flush.
    other->SetCoin(1);
    EXPECT_EQ(Scores::Instance().Coin(), 55);
    EXPECT_FALSE(Prefs::Dirty());
    Prefs::Close();
    fs::remove_all(dir);
}

TEST_F(ScoresTest, AnEarlierUnreadableTextIsNotOverwritten) {
    Prefs::SetString("GameSave_unreadable", "older");
    Prefs::SetString("GameSave", "newer{");
    testsupport::LogCapture log;
    Scores::Instance();
    EXPECT_EQ(Prefs::GetString("GameSave_unreadable"), "older");
    // The first free name is used, so two damaged saves can be kept side by side.
    EXPECT_EQ(Prefs::GetString("GameSave_unreadable_2"), "newer{");
}

TEST_F(ScoresTest, StringToDataAndLoadSaveLeaveTheStoreAlone) {
    GameScores& held = Scores::Instance();
    held.SetCoin(80);
    // A JSON null gives no record, just as the broken text below does.
    EXPECT_EQ(Scores::StringToData("null"), nullptr);
    {
        // The block ends this capture before the later one starts, so the count of one line below
        // covers LoadSave() alone.
        testsupport::LogCapture log;
        EXPECT_EQ(Scores::StringToData("{oops"), nullptr);
        EXPECT_TRUE(log.Contains("Saved game text is unreadable"));
    }
    auto other = Scores::StringToData(R"({"Coin":5,"FromSave":true})");
    ASSERT_TRUE(other);
    EXPECT_EQ(&Scores::Instance(), &held);
    EXPECT_EQ(Scores::Instance().Coin(), 80);

    testsupport::LogCapture log;
    const std::string stored = Prefs::GetString("GameSave");  // the coins of the held record
    Scores::LoadSave(other);
    // The very object that was passed in becomes the held record, not a copy. The store keeps the
    // old text until something saves.
    EXPECT_EQ(&Scores::Instance(), other.get());
    EXPECT_EQ(Scores::Instance().Coin(), 5);
    EXPECT_EQ(Prefs::GetString("GameSave"), stored);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(R"("FromSave":true)"), std::string::npos);
}

TEST_F(ScoresTest, CoinWritesAlwaysNotify) {
    GameScores& s = Scores::Instance();
    std::vector<std::pair<int, int>> changes;
    s.OnCoinChanged.Add(this, [&](int a, int b) { changes.emplace_back(a, b); });
    // Writing the same amount still notifies, with the old and the new value both 50.
    s.SetCoin(50);
    s.SetCoin(70);
    s.OnCoinChanged.Remove(this);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{50, 50}, {50, 70}}));

    // A replacing record starts without the old one's listeners.
    Scores::SetInstance(std::make_shared<GameScores>());
    // Asked through Instance() again, because s still refers to the record that was replaced.
    EXPECT_EQ(Scores::Instance().OnCoinChanged.Count(), 0u);
}

TEST_F(ScoresTest, TheSettingsSwitchTheSoundHubAndTheLanguage) {
    std::vector<std::string> heard;
    UITemplate::SoundManager::ToggleEffects.Add(
        this, [&](bool on) { heard.push_back(on ? "effects on" : "effects off"); });
    UITemplate::SoundManager::ToggleMusic.Add(
        this, [&](bool on) { heard.push_back(on ? "music on" : "music off"); });
    MultiLanguageManager::OnLanguageChange.Add(
        this, [&] { heard.push_back("language " + MultiLanguageManager::CurrentLanguage()); });
    GameScores& s = Scores::Instance();
    s.SetIsSound(false);
    s.SetIsMusic(true);
    s.SetLanguage("fr");
    // The repeated language causes no second event. The switches differ: the music was already on,
    // and setting it on is still reported.
    s.SetLanguage("fr");
    UITemplate::SoundManager::ToggleEffects.Remove(this);
    UITemplate::SoundManager::ToggleMusic.Remove(this);
    MultiLanguageManager::OnLanguageChange.Remove(this);
    EXPECT_EQ(heard, (std::vector<std::string>{"effects off", "music on", "language fr"}));
    EXPECT_EQ(s.Language(), "fr");
    // The language is also stored under a key of its own, apart from the saved record.
    EXPECT_EQ(Prefs::GetString("Language"), "fr");
}

TEST_F(ScoresTest, TheCurrentGroupIsTheIndexIntoThePresets) {
    // Without any presets there is no list to index, and this must throw in the same way as an
    // index past the end.
    EXPECT_THROW(Scores::Instance().CurrentLevelGroup(), std::out_of_range);
    engine::Scene scene;
    auto* presets = scene.CreateObject("GamePresets")->AddComponent<UITemplate::GamePresets>();
    for (const char* name : {"One", "Two", "Three"}) {
        auto g = std::make_shared<UITemplate::LevelGroup>();
        g->LevelGroupName = name;
        presets->Difficulties.push_back(g);
    }
    // Adding the component is enough to make it the shared instance through which the record finds
    // its groups.
    ASSERT_EQ(UITemplate::GamePresets::Instance, presets);
    GameScores& s = Scores::Instance();
    s.CurrentLevelGroupIndex = 2;
    EXPECT_EQ(s.CurrentLevelGroup().LevelGroupName, "Three");
    // The index counts from 0, so with three groups 2 is the last valid one and 3 is the first
    // outside.
    s.CurrentLevelGroupIndex = 3;
    EXPECT_THROW(s.CurrentLevelGroup(), std::out_of_range);
}

}  // namespace
