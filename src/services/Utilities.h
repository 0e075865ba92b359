#pragma once
#include <string>
#include <string_view>

#include "services/AppInfo.h"

namespace UITemplate {

// The ways the game sends the player out of the app: the store, the publisher's page,
// social pages, the privacy policy and a support mail. Every link goes through
// engine::Application::OpenURL (headless runs log it instead).
class Utilities {
public:
    Utilities() = delete;

    // The resource "AppInfo", loaded on first use and kept; while it is missing or
    // unreadable (logged), each use tries again and gets a new asset's defaults.
    static const UITemplate::AppInfo& AppInfo();

    // The phone stores open their app; the desktop, which has no store app, opens the
    // app's web page on the store.
    static void OpenStore();
    // The publisher's page: in the store app on a phone, on the store's web site here.
    static void ShowMoreGames();
    static void OpenFacebookPage();
    static void OpenTwitterPage();
    static void OpenPrivacyPolicy();
    // "mailto:<SupportEmail>?subject=<escaped subject>&body=<escaped body>".
    static void ContactUs(std::string_view mailSubject, std::string_view mailBody);
    // The support mail's subject: "Brisvane: Bars [1.2] Support".
    static std::string SupportSubject();

    // The system the links are made for: this build runs on the desktop only, but the
    // phone links are written (and tested) too.
    enum class Os { Android, IOS, Other };
    static Os CurrentOs() { return Os::Other; }
    static std::string StoreLink(Os os);
    static std::string MoreGamesLink(Os os);
    static std::string MailLink(std::string_view mailSubject, std::string_view mailBody);

    // Form-style escaping of the UTF-8 bytes, then every "+" (from a space) as "%20":
    // "a b+c/é" gives "a%20b%2bc%2f%c3%a9".
    static std::string EscapeURL(std::string_view url);

    // Forgets the loaded asset. For tests.
    static void ResetForTests();
};

}  // namespace UITemplate
