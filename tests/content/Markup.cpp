/*
 * Sorts the markup of a text into placeholders, icons and tags in one regex pass, and joins the
 * text between matches so that leftover bracket characters show up as stray.
 */
#include "content/Markup.h"

#include <algorithm>
#include <regex>

namespace content {

Markup Markup::Of(std::string_view text) {
    // One alternation, so that each character belongs to at most one token.
    static const std::regex token(R"((\$\{[^{}]*\})|(\{\d+(?::[^{}]*)?\})|(\[[A-Za-z0-9_]+\])|(<[^<>]+>))");
    Markup m;
    std::string rest;
    const std::string s(text);
    size_t last = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), token); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        // For "Hi {0}!" the match starts at 3 and is 3 long: rest takes "Hi ", last becomes 6, and
        // "!" is added after the loop.
        rest += s.substr(last, static_cast<size_t>(match.position()) - last);
        last = static_cast<size_t>(match.position() + match.length());
        if (match[1].matched || match[2].matched) {
            m.placeholders.push_back(match.str());
        } else if (match[3].matched) {
            m.icons.push_back(match.str());
        } else {
            m.tags.push_back(match.str());
        }
    }
    rest += s.substr(last);
    for (char c : rest) {
        if (std::string_view("{}<>[]$").find(c) != std::string_view::npos) m.stray.emplace_back(1, c);
    }
    // Sorted lists compare equal when a translation only moves a placeholder or icon.
    std::sort(m.placeholders.begin(), m.placeholders.end());
    std::sort(m.icons.begin(), m.icons.end());
    return m;
}

}  // namespace content
