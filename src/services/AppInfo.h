#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Platform.h"

namespace UITemplate {

// One leaderboard: the name the game uses for it ("Top 10" or a package name) and the
// platform's id for it.
struct LeaderBoard {
    std::string Name;
    std::string Id;
};

// The leaderboards of one social platform.
struct LeaderBoardsInPlatform {
    ::UITemplate::Platform Platform = ::UITemplate::Platform::GameCenter;
    std::vector<LeaderBoard> LeaderBoards;
};

// What the game knows about itself: names, store ids, contact and social accounts, coin
// prices and leaderboard ids, with the store and social links made from them. Authored as
// the JSON resource "AppInfo" with the fields below as members; a member left out keeps
// the default of a new asset (the "[YOUR_...]" placeholders and the prices 15 and 30).
class AppInfo {
public:
    static constexpr const char* RESOURCE_PATH = "AppInfo";

    std::string ShortAppName = "[YOUR_APP_NAME]";
    std::string BundleId = "[YOUR_BUNDLE_ID]";
    std::string PlayStorePublisherName = "[YOUR_GOOGLEPLAY_PUBLISHER_NAME]";
    std::string AppStoreId = "[YOUR_APPSTORE_ID]";
    std::string AppStoreHomepage = "[YOUR_APPSTORE_PUBLISHER_LINK]";
    std::string SupportEmail = "[YOUR_SUPPORT_EMAIL]";
    std::string PrivacyPolicy = "[YOUR_PRIVACY_POLICY_LINK]";
    std::string FacebookId = "[YOUR_FACEBOOK_PAGE_ID]";
    std::string TwitterName = "[YOUR_TWITTER_PAGE_NAME]";
    int RewardedVideoAmount = 15;
    int NumCoinForHint = 15;
    int NumCoinForSkipGame = 30;
    std::vector<LeaderBoardsInPlatform> LeaderBoards;

    // Links made from the fields; the fields go in unescaped.
    std::string AppName() const { return "Brisvane: " + ShortAppName; }
    std::string PlayStoreLink() const { return "market://details?id=" + BundleId; }
    std::string PlayStoreShareLink() const {
        return "https://play.google.com/store/apps/details?id=" + BundleId;
    }
    std::string PlayStoreHomepage() const {
        return "https://play.google.com/store/apps/dev?id=" + PlayStorePublisherName;
    }
    std::string AppStoreLink() const { return "itms-apps://itunes.apple.com/app/id" + AppStoreId; }
    std::string AppStoreShareLink() const { return "https://apps.apple.com/app/id" + AppStoreId; }
    std::string FacebookLink() const { return "https://www.facebook.com/" + FacebookId; }
    std::string TwitterLink() const { return "https://twitter.com/" + TwitterName; }

    // The first entry of that platform, else the first entry, else an empty one.
    LeaderBoardsInPlatform GetLeaderBoardsByPlatform(::UITemplate::Platform platform) const;
    // The id of the first leaderboard of that name (exact match) in the platform's entry,
    // else that entry's first id; nothing when the entry has no leaderboards.
    std::optional<std::string> GetLeaderBoardIdByName(::UITemplate::Platform platform,
                                                      std::string_view leaderBoardName) const;
    static std::optional<std::string> GetLeaderBoardIdByName(const LeaderBoardsInPlatform& entry,
                                                             std::string_view leaderBoardName);

    // Parses asset text; throws std::runtime_error naming `source` when it is no JSON
    // object or a member has the wrong type.
    static AppInfo Parse(std::string_view text, std::string_view source);
};

}  // namespace UITemplate
