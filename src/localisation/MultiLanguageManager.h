#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Event.h"

namespace MultiLanguage {

// The language being shown and its table of translated texts. The state is static and
// usable at once (code "en", empty table); the component in the game's scene detects
// and loads the language when it is created.
//
// Language files are resources "Languages/<code>": one JSON object of translate id ->
// text. Codes are letters, digits and '-' (at most 16 characters); anything else is
// treated like a code without a file, so a stored choice can never name another path.
class MultiLanguageManager : public engine::Cloneable<MultiLanguageManager> {
public:
    static constexpr const char* LANGUAGE_PREF_KEY = "Language";
    static constexpr const char* FALLBACK_LANGUAGE = "en";
    static constexpr std::size_t MAX_CODE_LENGTH = 16;

    static inline std::unordered_map<std::string, std::string> Dictionary;
    // Raised after a language table has been loaded.
    static inline engine::Event<> OnLanguageChange;

    static const std::string& CurrentLanguage() { return _currentLanguage; }
    // A different code is stored under "Language" (flushed to disk) and loaded.
    static void SetCurrentLanguage(const std::string& code);

    // The stored choice, else the system language; loads it without storing it.
    static void DetectLanguage();
    // Loads the file of the current code; a missing file falls back to English once.
    static void LoadNewLanguage();
    // The text of an id in the loaded table; false and "" when it has none.
    static bool GetTranslateString(const std::string& stringCode, std::string& translate);

    // The code for a system language, its region ("TW") and script ("Hant"); "en" for
    // anything not shipped.
    static std::string CodeForSystemLanguage(std::string_view language, std::string_view region,
                                             std::string_view script);
    // The code for the process locale (engine::Application).
    static std::string SystemLanguageToCode();
    // Letters, digits and '-', 1 to 16 characters.
    static bool IsValidCode(std::string_view code);

    // Back to "en" with an empty table. For tests.
    static void ResetForTests();

protected:
    void Awake() override;

private:
    static inline std::string _currentLanguage = FALLBACK_LANGUAGE;
    // Set while the one fallback to English runs, so a missing English file stops there.
    static inline bool _inFallback = false;
};

}  // namespace MultiLanguage
