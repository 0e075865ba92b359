/*
 * Wraps a compiled PCRE2 pattern and walks a text with it, reporting matches as byte offsets. The
 * constructor compiles the pattern and prepares a match context holding the limits, and the
 * destructor frees both. ForEach uses them for each search and passes one Match to the callback,
 * whose Group turns offsets back into text.
 */
#include "localisation/TextPattern.h"

// Must come before the include: pcre2.h uses it to map the unsuffixed names to the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "engine/Log.h"

namespace MultiLanguage {
namespace {

pcre2_code* Code(void* p) {
    return static_cast<pcre2_code*>(p);
}

std::string ErrorText(int error) {
    PCRE2_UCHAR buffer[160];
    if (pcre2_get_error_message(error, buffer, sizeof buffer) < 0) return "error " + std::to_string(error);
    return reinterpret_cast<const char*>(buffer);
}

}  // namespace

// Match holds offsets only, so `subject` must be the text that was searched. A group number out of
// range and a group that took no part both give an empty view.
std::string_view TextPattern::Match::Group(std::string_view subject, std::size_t group) const {
    if (group == 0) return subject.substr(begin, end - begin);
    if (group > groups.size() || groups[group - 1].begin == std::string_view::npos) return {};
    const Span& s = groups[group - 1];
    return subject.substr(s.begin, s.end - s.begin);
}

TextPattern::TextPattern(std::string pattern) : pattern_(std::move(pattern)) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                          PCRE2_DOTALL | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code_) {
        engine::Log::Info("Text pattern \"" + pattern_ + "\" does not compile at " + std::to_string(offset) +
                          ": " + ErrorText(error));
        return;
    }
    auto* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, MATCH_LIMIT);
    pcre2_set_depth_limit(context, DEPTH_LIMIT);
    context_ = context;
}

TextPattern::~TextPattern() {
    pcre2_match_context_free(static_cast<pcre2_match_context*>(context_));
    pcre2_code_free(Code(code_));
}

bool TextPattern::ForEach(std::string_view subject, const std::function<void(const Match&)>& onMatch) const {
    // A pattern that did not compile counts as a finished walk without matches; false is kept for
    // a walk that stopped on an error.
    if (!code_) return true;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(Code(code_), nullptr), &pcre2_match_data_free);
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    Match m;
    std::size_t from = 0;
    // The end position is searched too, since an empty match can sit there. For "x*" on "ab" the
    // walk matches emptily at 0, 1 and 2, then stops with `from` at 3.
    while (from <= subject.size()) {
        const int rc = pcre2_match(Code(code_), text, subject.size(), from, 0, data.get(),
                                   static_cast<pcre2_match_context*>(context_));
        if (rc == PCRE2_ERROR_NOMATCH) return true;
        if (rc < 0) {
            if (!limitLogged_)
                engine::Log::Info("Text pattern \"" + pattern_ + "\" gave up on a text: " + ErrorText(rc));
            limitLogged_ = true;
            return false;
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
        m.begin = ov[0];
        m.end = ov[1];
        // The same Match is reused for the whole walk, so its groups are reset here to keep spans
        // of the previous match out. A callback that needs them later must copy them.
        m.groups.assign(pairs > 0 ? pairs - 1 : 0, Span{});
        // `rc` is one more than the highest group that was set. For "(a)|(b)" on "a", `pairs` is 3
        // and `rc` is 2, so group 2 keeps its npos span.
        for (std::uint32_t g = 1; g < pairs && g < static_cast<std::uint32_t>(rc); ++g)
            if (ov[2 * g] != PCRE2_UNSET) m.groups[g - 1] = {ov[2 * g], ov[2 * g + 1]};
        onMatch(m);
        if (m.end > m.begin) {
            from = m.end;
            continue;
        }
        // An empty match: step over one character (a whole UTF-8 sequence).
        from = m.end + 1;
        while (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80) ++from;
    }
    return true;
}

}  // namespace MultiLanguage
