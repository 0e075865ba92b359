#pragma once
#include <string>
#include <vector>

namespace MultiLanguage {

// A translated caption with numbers in it: "{0}", "{1}", ... of the current language's
// text for an id replaced by the values in order.
class CaptionFormat {
public:
    CaptionFormat() = delete;

    // `fallback` (filled in the same way) when the language has no text for `id`.
    static std::string Format(const std::string& id, const std::vector<std::string>& values,
                              const std::string& fallback);
    static std::string Fill(std::string text, const std::vector<std::string>& values);
};

}  // namespace MultiLanguage
