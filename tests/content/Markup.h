#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The parts of a text that code or the rich-text element reads and that a translation
// must carry over unchanged.
struct Markup {
    std::vector<std::string> placeholders;  // "${place}", "${Red}", "{0}": sorted, order may differ
    std::vector<std::string> icons;         // "[coin]": sorted
    std::vector<std::string> tags;          // "<a href=privacy>", "</a>": in text order
    std::vector<std::string> stray;         // '{', '}', '<', '>', '[', ']', '$' outside any token

    static Markup Of(std::string_view text);
};

}  // namespace content
