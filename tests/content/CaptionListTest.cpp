/*
 * Compares docs/captions.md with en.json in both directions, so an id added to or removed from
 * just one of them fails. Mismatches are reported without stopping, which lets one run list them
 * all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/CaptionList.h"
#include "content/ContentPaths.h"
#include "content/LanguageTestSupport.h"

namespace content {
namespace {

TEST(CaptionList, DocumentsExactlyTheIdsOfTheEnglishFile) {
    const CaptionList list = CaptionList::Read(CaptionListPath());
    // The message calls front() only when the assertion fails, which is when the list has an
    // element.
    ASSERT_TRUE(list.Problems().empty()) << "docs/captions.md " << list.Problems().front();
    const std::set<std::string> kinds = {"title", "heading", "button", "label", "text", "word"};
    std::set<std::string> documented;
    for (const auto& c : list.Captions()) {
        const std::string where = "docs/captions.md line " + std::to_string(c.line) + ": id \"" + c.id + "\"";
        // A set's insert gives false in second when the id was already there.
        if (!documented.insert(c.id).second) ADD_FAILURE() << where << " is listed twice";
        if (!kinds.contains(c.kind)) ADD_FAILURE() << where << ": unknown kind \"" << c.kind << "\"";
        if (EnglishFile().Find(c.id) == nullptr) ADD_FAILURE() << where << " is not in en.json";
    }
    for (const auto& e : EnglishFile().Entries()) {
        if (!documented.contains(e.id))
            ADD_FAILURE() << "en.json: id \"" << e.id << "\" is not in docs/captions.md";
    }
}

}  // namespace
}  // namespace content
