/*
 * Builds the game's outgoing links from the AppInfo asset and opens them through the engine. The
 * opening methods fetch their link or address via AppInfo(), and the store links also depend on
 * CurrentOs(). Support mails pass through MailLink, which escapes the subject and body with
 * EscapeURL.
 */
#include "services/Utilities.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace UITemplate {
namespace {

std::unique_ptr<UITemplate::AppInfo>& Cached() {
    static std::unique_ptr<UITemplate::AppInfo> info;
    return info;
}

// The bytes the engine's form escaping writes as %xx besides controls and non-ASCII.
bool Reserved(unsigned char c) {
    // Of the printable ASCII punctuation, this leaves ( ) * - . _ and ~ unescaped.
    return (c >= 0x21 && c <= 0x27) || c == 0x2B || c == 0x2C || c == 0x2F || (c >= 0x3A && c <= 0x40) ||
           (c >= 0x5B && c <= 0x5E) || c == 0x60 || (c >= 0x7B && c <= 0x7D);
}

}  // namespace

// Only a successfully parsed asset is cached. A missing or unreadable one falls through to the
// defaults, so a later call tries to load again.
const UITemplate::AppInfo& Utilities::AppInfo() {
    std::unique_ptr<UITemplate::AppInfo>& cached = Cached();
    if (cached) return *cached;
    const std::optional<std::string> text = engine::Resources::LoadText(UITemplate::AppInfo::RESOURCE_PATH);
    if (!text) {
        engine::Log::Info("AppInfo not found; using the defaults");
    } else {
        try {
            cached = std::make_unique<UITemplate::AppInfo>(UITemplate::AppInfo::Parse(*text, "AppInfo"));
            return *cached;
        } catch (const std::exception& e) {
            engine::Log::Info(std::string("AppInfo unreadable (") + e.what() + "); using the defaults");
        }
    }
    static UITemplate::AppInfo defaults;
    // Resets the shared defaults on each fallback, so earlier references to them see the reset as
    // well.
    defaults = UITemplate::AppInfo{};
    return defaults;
}

std::string Utilities::StoreLink(Os os) {
    switch (os) {
        case Os::Android:
            return AppInfo().PlayStoreLink();
        case Os::IOS:
            return AppInfo().AppStoreLink();
        case Os::Other:
            break;
    }
    // Other systems get the Play Store share link.
    return AppInfo().PlayStoreShareLink();
}

std::string Utilities::MoreGamesLink(Os os) {
    if (os == Os::IOS) return AppInfo().AppStoreHomepage;
    return AppInfo().PlayStoreHomepage();
}

void Utilities::OpenStore() {
    engine::Application::OpenURL(StoreLink(CurrentOs()));
}

void Utilities::ShowMoreGames() {
    engine::Application::OpenURL(MoreGamesLink(CurrentOs()));
}

void Utilities::OpenFacebookPage() {
    engine::Application::OpenURL(AppInfo().FacebookLink());
}

void Utilities::OpenTwitterPage() {
    engine::Application::OpenURL(AppInfo().TwitterLink());
}

void Utilities::OpenPrivacyPolicy() {
    engine::Application::OpenURL(AppInfo().PrivacyPolicy);
}

// The subject and body are escaped so that an "&" or "?" inside them cannot start a new field. The
// address goes in unchanged.
std::string Utilities::MailLink(std::string_view mailSubject, std::string_view mailBody) {
    return "mailto:" + AppInfo().SupportEmail + "?subject=" + EscapeURL(mailSubject) +
           "&body=" + EscapeURL(mailBody);
}

void Utilities::ContactUs(std::string_view mailSubject, std::string_view mailBody) {
    engine::Application::OpenURL(MailLink(mailSubject, mailBody));
}

std::string Utilities::SupportSubject() {
    return AppInfo().AppName() + " [" + engine::Application::Version() + "] Support";
}

std::string Utilities::EscapeURL(std::string_view url) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // One byte becomes at most three characters, so this reserve covers the longest result.
    out.reserve(url.size() * 3);
    for (char ch : url) {
        // A plain char may be signed. Without the cast, bytes above 0x7F could turn negative and
        // index outside HEX.
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0x20) {
            out += "%20";  // form escaping writes "+", which then becomes %20
        } else if (c < 0x20 || c > 0x7E || Reserved(c)) {
            out += '%';
            // The high half of the byte comes first: 0xC3 gives "c" and then "3", so "%c3".
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Destroys the cached object, so a reference to it taken from AppInfo() earlier must not be used
// afterwards.
void Utilities::ResetForTests() {
    Cached().reset();
}

}  // namespace UITemplate
