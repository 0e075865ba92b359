/*
 * Converts the player record to JSON text and back. Write() puts out the members in a fixed order.
 * Read() works in two passes: it first checks the values it will use and queues one step for each,
 * then applies the steps to a new record. A value that fails its check therefore rejects the whole
 * text before any step has run. The helpers report failure through Fail(), whose exception Read()
 * turns into the error of its result.
 */
#include "progress/SaveText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/JsonDepth.h"
#include "engine/Log.h"

namespace UITemplate {
namespace {

using Json = nlohmann::ordered_json;

enum class Member {
    GooglePlayMessageShowed,
    GooglePlayMessageAllowed,
    LastSaveDate,
    FromSave,
    GamePlaySave,
    Language,
    IsSound,
    IsPersonalized,
    IsMusic,
    BestScore,
    Coin,
    LastSpin,
};

struct MemberName {
    const char* name;
    Member member;
};
// FindMember() knows only the names in this table, so a new enum value needs an entry here as well
// as a case in Read() and a line in Write().
constexpr MemberName MEMBERS[] = {
    {"GooglePlayMessageShowed", Member::GooglePlayMessageShowed},
    {"GooglePlayMessageAllowed", Member::GooglePlayMessageAllowed},
    {"LastSaveDate", Member::LastSaveDate},
    {"FromSave", Member::FromSave},
    {"GamePlaySave", Member::GamePlaySave},
    {"Language", Member::Language},
    {"IsSound", Member::IsSound},
    {"IsPersonalized", Member::IsPersonalized},
    {"IsMusic", Member::IsMusic},
    {"BestScore", Member::BestScore},
    {"Coin", Member::Coin},
    {"LastSpin", Member::LastSpin},
};

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// An exact spelling is looked for first, then one that differs in case, so "coin" still finds
// Coin. Null means the key is unknown.
const MemberName* FindMember(std::string_view key) {
    for (const MemberName& m : MEMBERS)
        if (key == m.name) return &m;
    for (const MemberName& m : MEMBERS)
        if (EqualsIgnoreCase(key, m.name)) return &m;
    return nullptr;
}

// Being noreturn, it lets the readers below use the value after a check without an else branch.
[[noreturn]] void Fail(const std::string& key, const char* what) {
    throw std::runtime_error("\"" + key + "\" " + what);
}

bool ReadBool(const Json& v, const std::string& key) {
    if (!v.is_boolean()) Fail(key, "is not true or false");
    return v.get<bool>();
}

int ReadInt(const Json& v, const std::string& key) {
    double d = 0;
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Tested while still unsigned, because a number above the signed 64-bit range would turn
        // negative in the cast below and could no longer be told from a real negative.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
            Fail(key, "is out of range");
        const auto i = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>())
                                              : v.get<std::int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) Fail(key, "is out of range");
        return static_cast<int>(i);
    }
    if (!v.is_number_float()) Fail(key, "is not a number");
    d = v.get<double>();
    // A whole number written as a float is accepted, so 50.0 reads as 50 while 50.5 fails. The
    // range test has to come before the cast, which is undefined for a double that does not fit an
    // int.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) Fail(key, "is not a 32-bit integer");
    return static_cast<int>(d);
}

// A hand-edited number the game could never have written is brought into range.
int ClampLogged(int value, int low, int high, const std::string& key) {
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        engine::Log::Info("Saved game: \"" + key + "\" " + std::to_string(value) + " is out of range; " +
                          std::to_string(clamped) + " is used");
    return clamped;
}

DateTime ReadDate(const Json& v, const std::string& key) {
    if (!v.is_string()) Fail(key, "is not a date-time");
    const auto date = DateTime::ParseIso8601(v.get<std::string>());
    if (!date) Fail(key, "is not a date-time");
    return *date;
}

}  // namespace

std::string SaveText::Write(const GameScores& s) {
    Json j = Json::object();
    j["GooglePlayMessageShowed"] = s.GooglePlayMessageShowed;
    j["GooglePlayMessageAllowed"] = s.GooglePlayMessageAllowed;
    j["LastSaveDate"] = s.LastSaveDate.ToIso8601();
    j["FromSave"] = s.FromSave;
    if (s.GamePlaySave)
        j["GamePlaySave"] = Json{{"Score", s.GamePlaySave->Score()}};
    else
        j["GamePlaySave"] = nullptr;
    j["Language"] = s.Language();
    j["IsSound"] = s.IsSound();
    j["IsPersonalized"] = s.IsPersonalized();
    j["IsMusic"] = s.IsMusic();
    j["BestScore"] = s.BestScore();
    j["Coin"] = s.Coin();
    j["LastSpin"] = s.LastSpin.ToIso8601();
    // Compact output on one line. The replace handler swaps invalid UTF-8 for a replacement
    // character, where the default handler would throw and the save would be lost.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveText::ReadResult SaveText::Read(std::string_view text) {
    ReadResult result;
    // Checked before parsing, so deeply nested text never reaches the parser.
    if (!engine::JsonDepth::Within(text)) {
        result.error = "it is nested too deep";
        return result;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        result.error = e.what();
        return result;
    }
    // A text of just null is no failure: the result carries neither an error nor a new record, and
    // callers have to expect that.
    if (root.is_null()) return result;
    if (!root.is_object()) {
        result.error = "the saved game is not a JSON object";
        return result;
    }

    // Check every value first and keep what to do with it, in the order of the text.
    auto scores = std::make_shared<GameScores>();
    // Steps are held back because some reach beyond the new record: SetLanguage() switches the
    // running game's language, and SetIsSound() and SetIsMusic() raise static events. Running them
    // during the check would leave those changes behind when a later value turns out bad.
    std::vector<std::function<void(GameScores&)>> steps;
    try {
        for (const auto& [key, value] : root.items()) {
            const MemberName* m = FindMember(key);
            // Unknown members are skipped, so a text with extra entries still loads.
            if (!m) continue;
            switch (m->member) {
                case Member::GooglePlayMessageShowed:
                    // The capture is evaluated here, so a bad value throws during the check; only
                    // the assignment waits for the second pass.
                    steps.push_back(
                        [b = ReadBool(value, key)](GameScores& g) { g.GooglePlayMessageShowed = b; });
                    break;
                case Member::GooglePlayMessageAllowed:
                    steps.push_back(
                        [b = ReadBool(value, key)](GameScores& g) { g.GooglePlayMessageAllowed = b; });
                    break;
                case Member::LastSaveDate:
                    steps.push_back([d = ReadDate(value, key)](GameScores& g) { g.LastSaveDate = d; });
                    break;
                case Member::FromSave:
                    steps.push_back([b = ReadBool(value, key)](GameScores& g) { g.FromSave = b; });
                    break;
                case Member::GamePlaySave:
                    if (value.is_null()) {
                        steps.push_back([](GameScores& g) { g.GamePlaySave.reset(); });
                    } else if (value.is_object()) {
                        // Its score is read-only and stays 0.
                        steps.push_back(
                            [](GameScores& g) { g.GamePlaySave = std::make_shared<::GamePlaySave>(); });
                    } else {
                        Fail(key, "is neither null nor an object");
                    }
                    break;
                case Member::Language:
                    if (value.is_null()) break;  // no choice recorded: keep the language in force
                    if (!value.is_string()) Fail(key, "is not text");
                    steps.push_back([code = value.get<std::string>()](GameScores& g) {
                        if (!code.empty()) g.SetLanguage(code);
                    });
                    break;
                case Member::IsSound:
                    steps.push_back([b = ReadBool(value, key)](GameScores& g) { g.SetIsSound(b); });
                    break;
                case Member::IsMusic:
                    steps.push_back([b = ReadBool(value, key)](GameScores& g) { g.SetIsMusic(b); });
                    break;
                case Member::IsPersonalized:
                case Member::BestScore:
                    // Not even their type is checked, so a wrong value in either does not reject
                    // the text.
                    break;  // written for readers of the text only
                case Member::Coin:
                    // A number beyond 32 bits fails in ReadInt(), while one that fits is clamped:
                    // -5 becomes 0 and 2000000000 becomes 999999999. The step writes _coin
                    // directly, as SetCoin() would raise OnCoinChanged and might save in the
                    // middle of a load.
                    steps.push_back([c = ClampLogged(ReadInt(value, key), 0, GameScores::MAX_COIN, key)](
                                        GameScores& g) { g._coin = c; });
                    break;
                case Member::LastSpin:
                    steps.push_back([d = ReadDate(value, key)](GameScores& g) { g.LastSpin = d; });
                    break;
            }
        }
    } catch (const std::runtime_error& e) {
        // The queued steps are dropped unrun and the result carries the error without a record.
        result.error = e.what();
        return result;
    }
    // Steps run in text order, so if both "coin" and "Coin" are present the later one wins.
    for (auto& step : steps) step(*scores);
    result.scores = std::move(scores);
    return result;
}

}  // namespace UITemplate
