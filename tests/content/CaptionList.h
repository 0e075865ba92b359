#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The caption ids agreed in docs/captions.md: table rows of the form
// "| `id` | kind | shown on | note |".
class CaptionList {
public:
    struct Caption {
        std::string id;
        std::string kind;
        int line = 0;
    };

    static CaptionList Read(const std::filesystem::path& path);
    static CaptionList Parse(std::string_view markdown);

    const std::vector<Caption>& Captions() const { return _captions; }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<Caption> _captions;
    std::vector<std::string> _problems;
};

}  // namespace content
