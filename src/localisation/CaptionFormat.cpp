/*
 * Format looks up the translation, takes the fallback if the lookup fails, and passes the text to
 * Fill. Fill copies it into a new string and replaces numbered marks on the way; whatever is not a
 * usable mark is copied unchanged.
 */
#include "localisation/CaptionFormat.h"

#include "localisation/MultiLanguageManager.h"

namespace MultiLanguage {

// One pass over the text, so a value that looks like a mark is not filled in again.
std::string CaptionFormat::Fill(std::string text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string::npos;
        // Accepts one to three characters between the braces: "{12}" has a distance of 3 and
        // passes, while "{}" and "{1234}" stay as text.
        if (close != std::string::npos && close > i + 1 && close - i <= 4) {
            std::size_t n = 0;
            bool digits = true;
            for (std::size_t j = i + 1; j < close; ++j) {
                digits = digits && text[j] >= '0' && text[j] <= '9';
                // A non-digit makes n meaningless, but digits is then false and n goes unused.
                n = n * 10 + static_cast<std::size_t>(text[j] - '0');
            }
            // With two values, "{1}" is filled and "{2}" stays as written.
            if (digits && n < values.size()) {
                out += values[n];
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string CaptionFormat::Format(const std::string& id, const std::vector<std::string>& values,
                                  const std::string& fallback) {
    std::string text;
    if (!MultiLanguageManager::GetTranslateString(id, text)) text = fallback;
    return Fill(std::move(text), values);
}

}  // namespace MultiLanguage
