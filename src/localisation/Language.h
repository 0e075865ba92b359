#pragma once
#include <string>

namespace MultiLanguage {

// One language the player can choose: its code (the name of its language file and the
// stored choice, e.g. "ru") and the name it is offered under.
struct Language {
    std::string LanguageCode;
    std::string LanguageString;

    bool operator==(const Language&) const = default;
};

}  // namespace MultiLanguage
