/*
 * Checks the pattern matcher: which matches it reports in mixed or broken text, that its work on
 * one text is limited, and that an invalid pattern finds nothing.
 */
#include "localisation/TextPattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/TestSupport.h"

using MultiLanguage::TextPattern;

namespace {

// Collects group 1 of each match, in order. ForEach returns whether the search reached its end,
// which the caller may ask for through complete.
std::vector<std::string> Targets(const TextPattern& p, const std::string& text, bool* complete = nullptr) {
    std::vector<std::string> out;
    const bool done =
        p.ForEach(text, [&](const TextPattern::Match& m) { out.emplace_back(m.Group(text, 1)); });
    if (complete) *complete = done;
    return out;
}

TEST(TextPatternTest, LazyGroupsAcrossLinesAndBadBytes) {
    const TextPattern link(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    ASSERT_TRUE(link.Valid());
    struct Case {
        std::string text;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {"<a href=a>x</a> and <a href=b>y</a>", {"a", "b"}},  // lazy: two links, not one
        {"<a href=a>two\nlines</a>", {"a"}},                  // "." takes the line break
        {"<a href=a b>x</a>", {}},                            // no space in a target
        {"\xff\xfe <a href=ü>ö</a>\xc3", {"ü"}},              // bad bytes around a match
        {"<a href=a>\xc3</a>", {}},                           // ... are never inside one
        {"<a href=a>never closed", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Targets(link, c.text), c.targets) << c.text;

    const std::string text = "ab <a href=t>Wörter</a>";
    link.ForEach(text, [&](const TextPattern::Match& m) {
        // Offsets count from the start of the whole text, so the match begins after "ab " at 3.
        // Group 0 is the whole match, and a group number the pattern lacks gives an empty string.
        EXPECT_EQ(m.begin, 3u);
        EXPECT_EQ(m.Group(text, 2), "Wörter");
        EXPECT_EQ(m.Group(text, 0), text.substr(3));
        EXPECT_EQ(m.Group(text, 9), "");
    });
}

TEST(TextPatternTest, HostileTextStopsAtTheMatchLimit) {
    testsupport::LogCapture log;
    // The lazy name group can stretch over any later " size=", which makes failed attempts costly.
    const TextPattern quad(R"(<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
    std::string hostile;
    // Each start tries every later " size=" before failing: quadratic without a limit.
    for (int i = 0; i < 20000; ++i) hostile += "<quad name=x size=1 width=1 /x";
    // Completes no tag, because the last "width=1" is followed by " /x" and not by " />".
    hostile += " />";
    bool complete = true;
    // The valid tag in front may or may not be reported before the limit stops the search, so both
    // 0 and 1 are accepted.
    EXPECT_TRUE(Targets(quad, "<quad name=[coin] size=28 width=1 />" + hostile, &complete).size() <= 1);
    EXPECT_FALSE(complete);
    EXPECT_EQ(log.lines.size(), 1u);
    Targets(quad, hostile, &complete);  // logged once per pattern
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(TextPatternTest, BadPatternIsLoggedAndMatchesNothing) {
    testsupport::LogCapture log;
    const TextPattern bad("(unclosed");
    EXPECT_FALSE(bad.Valid());
    EXPECT_TRUE(log.Contains("does not compile"));
    // The text equals the pattern, so this also rules out a fallback to a literal search.
    EXPECT_TRUE(Targets(bad, "(unclosed").empty());
}

}  // namespace
