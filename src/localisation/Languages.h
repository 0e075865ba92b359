#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Language.h"

namespace MultiLanguage {

// The languages offered to the player, in display order. Authored as the JSON resource
// "Languages/Languages":
//
//   {"LanguageList": [{"LanguageCode": "en", "LanguageString": "English"}, ...]}
//
// (a bare array of the same rows is read too). Rows without a valid code are skipped
// with a log line; a later row with a code already listed is skipped too.
class Languages {
public:
    static constexpr const char* RESOURCE_PATH = "Languages/Languages";

    std::vector<Language> LanguageList;

    // The asset, loaded once on first use; empty (and logged) when missing or unreadable.
    static const Languages& Get();
    // Parses asset text; `source` names it in log lines.
    static Languages Parse(std::string_view text, std::string_view source);

    // The row of a code, or nullptr.
    const Language* Find(std::string_view code) const;

private:
    static std::unique_ptr<Languages>& Cached();
};

}  // namespace MultiLanguage
