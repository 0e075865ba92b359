#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace MultiLanguage {

// A regular expression over UTF-8 text (PCRE2), compiled once when constructed, with "."
// matching line breaks. Matching is bounded: a text that would make the engine backtrack
// past MATCH_LIMIT steps stops the walk (logged once per pattern) instead of stalling the
// frame. Bytes that are not UTF-8 are never part of a match; the rest still matches.
//
//   static const TextPattern link(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
//   link.ForEach(text, [&](const TextPattern::Match& m) { target = m.Group(text, 1); });
class TextPattern {
public:
    static constexpr unsigned MATCH_LIMIT = 200000;
    static constexpr unsigned DEPTH_LIMIT = 10000;

    struct Span {
        std::size_t begin = std::string_view::npos;  // npos: the group took no part
        std::size_t end = std::string_view::npos;
    };
    // Byte offsets into the subject: the whole match, then each capture group.
    struct Match {
        std::size_t begin = 0, end = 0;
        std::vector<Span> groups;  // groups[0] is group 1
        std::string_view Group(std::string_view subject, std::size_t group) const;
    };

    explicit TextPattern(std::string pattern);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // Whether the pattern compiled (a bad one is logged and never matches).
    bool Valid() const { return code_ != nullptr; }
    // Calls `onMatch` for each match, left to right, without overlaps. False when the
    // walk was cut short by the match limit; the matches before it were reported.
    bool ForEach(std::string_view subject, const std::function<void(const Match&)>& onMatch) const;

private:
    std::string pattern_;
    void* code_ = nullptr;     // pcre2_code_8
    void* context_ = nullptr;  // pcre2_match_context_8
    mutable bool limitLogged_ = false;
};

}  // namespace MultiLanguage
