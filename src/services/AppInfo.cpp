/*
 * Reads the game's own description from JSON text and looks up leaderboard ids in it. Parse starts
 * from an AppInfo holding its defaults and overwrites the members it finds; the Read helpers check
 * each type and end in Fail, which throws with the source's name. The lookups work on the finished
 * object and fall back to a first entry instead of reporting a miss.
 */
#include "services/AppInfo.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace UITemplate {
namespace {

using nlohmann::json;

// Marked noreturn so that ReadPlatform may end in a call to it without returning a value.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error(std::string(source) + ": " + what);
}

// Leaves `out` untouched when the key is missing, which is how defaults survive. A null or a
// number is an error: AppStoreId must be written "123", not 123.
void ReadText(const json& root, const char* key, std::string& out, std::string_view source) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_string()) Fail(source, std::string(key) + " is not a text");
    out = it->get<std::string>();
}

void ReadInt(const json& root, const char* key, int& out, std::string_view source) {
    const auto it = root.find(key);
    if (it == root.end()) return;
    // Tests the JSON type, not the value: 15 passes, while 15.0 is a floating-point number and
    // fails.
    if (!it->is_number_integer()) Fail(source, std::string(key) + " is not a whole number");
    out = it->get<int>();
}

// Accepts the enum's number, 0 or 1, or its exact name; "gamecenter" or 2 ends in the error below,
// which quotes the offending value.
Platform ReadPlatform(const json& value, std::string_view source) {
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        if (n == 0 || n == 1) return static_cast<Platform>(n);
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "GameCenter") return Platform::GameCenter;
        if (name == "PlayGames") return Platform::PlayGames;
    }
    Fail(source, "Platform is neither GameCenter nor PlayGames: " + value.dump());
}

}  // namespace

// Returns a copy, since the empty fallback has no stored entry to refer to. The result may belong
// to another platform: with a single PlayGames entry, asking for GameCenter yields that one.
LeaderBoardsInPlatform AppInfo::GetLeaderBoardsByPlatform(Platform platform) const {
    for (const LeaderBoardsInPlatform& entry : LeaderBoards)
        if (entry.Platform == platform) return entry;
    if (!LeaderBoards.empty()) return LeaderBoards.front();
    return {};
}

std::optional<std::string> AppInfo::GetLeaderBoardIdByName(Platform platform,
                                                           std::string_view leaderBoardName) const {
    return GetLeaderBoardIdByName(GetLeaderBoardsByPlatform(platform), leaderBoardName);
}

// With boards "Top 10" (id "a") and "Pack" (id "b"), "Pack" gives "b", while "pack" matches
// nothing and gives the first id, "a". An entry without boards gives nothing, even if other
// entries have some.
std::optional<std::string> AppInfo::GetLeaderBoardIdByName(const LeaderBoardsInPlatform& entry,
                                                           std::string_view leaderBoardName) {
    for (const LeaderBoard& board : entry.LeaderBoards)
        if (board.Name == leaderBoardName) return board.Id;
    if (!entry.LeaderBoards.empty()) return entry.LeaderBoards.front().Id;
    return std::nullopt;
}

AppInfo AppInfo::Parse(std::string_view text, std::string_view source) {
    // With exceptions switched off, a syntax error yields a discarded value. That is no object
    // either, so the next check catches both cases with one message.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) Fail(source, "not a JSON object");
    AppInfo info;
    ReadText(root, "ShortAppName", info.ShortAppName, source);
    ReadText(root, "BundleId", info.BundleId, source);
    ReadText(root, "PlayStorePublisherName", info.PlayStorePublisherName, source);
    ReadText(root, "AppStoreId", info.AppStoreId, source);
    ReadText(root, "AppStoreHomepage", info.AppStoreHomepage, source);
    ReadText(root, "SupportEmail", info.SupportEmail, source);
    ReadText(root, "PrivacyPolicy", info.PrivacyPolicy, source);
    ReadText(root, "FacebookId", info.FacebookId, source);
    ReadText(root, "TwitterName", info.TwitterName, source);
    ReadInt(root, "RewardedVideoAmount", info.RewardedVideoAmount, source);
    ReadInt(root, "NumCoinForHint", info.NumCoinForHint, source);
    ReadInt(root, "NumCoinForSkipGame", info.NumCoinForSkipGame, source);
    if (const auto it = root.find("LeaderBoards"); it != root.end()) {
        if (!it->is_array()) Fail(source, "LeaderBoards is not a list");
        for (const json& e : *it) {
            // Platform is the one required member, as a default would silently file the boards
            // under GameCenter. The check also has to precede e["Platform"], because indexing a
            // const object needs an existing key.
            if (!e.is_object() || !e.contains("Platform"))
                Fail(source, "a LeaderBoards entry has no Platform");
            LeaderBoardsInPlatform entry;
            entry.Platform = ReadPlatform(e["Platform"], source);
            // The inner list may be missing; the entry is then kept with no boards.
            if (const auto boards = e.find("LeaderBoards"); boards != e.end()) {
                if (!boards->is_array()) Fail(source, "an entry's LeaderBoards is not a list");
                for (const json& b : *boards) {
                    if (!b.is_object()) Fail(source, "a leaderboard is not an object");
                    LeaderBoard board;
                    // Name and Id are optional too and stay empty when left out.
                    ReadText(b, "Name", board.Name, source);
                    ReadText(b, "Id", board.Id, source);
                    entry.LeaderBoards.push_back(std::move(board));
                }
            }
            // Entries keep the file's order and repeated platforms are not merged, so the lookup
            // uses the first of them.
            info.LeaderBoards.push_back(std::move(entry));
        }
    }
    return info;
}

}  // namespace UITemplate
