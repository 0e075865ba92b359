/*
 * Collects caption ids from markdown by matching one line at a time. Read loads a file and passes
 * its text to Parse, and both report faults in the list's problems instead of throwing them.
 */
#include "content/CaptionList.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace content {

CaptionList CaptionList::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        CaptionList list;
        list._problems.push_back("cannot read " + path.string());
        return list;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

CaptionList CaptionList::Parse(std::string_view markdown) {
    // The backquotes around the first cell keep out the header and divider rows.
    static const std::regex row(R"(^\| `([^`]+)` \| ([a-z]+) \|)");
    CaptionList list;
    std::istringstream in{std::string(markdown)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts unmatched lines too, so the number is the 1-based line in the file.
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, row))
            list._captions.push_back({match[1].str(), match[2].str(), number});
    }
    if (list._captions.empty()) list._problems.push_back("lists no caption ids");
    return list;
}

}  // namespace content
