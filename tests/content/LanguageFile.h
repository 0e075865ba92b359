#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One language file read strictly: a JSON object whose members are all strings.
// Unlike the game's loader it keeps the file order and reports what the game would
// silently accept or drop (a repeated id, a value that is not a string).
class LanguageFile {
public:
    struct Entry {
        std::string id;
        std::string text;
    };

    static LanguageFile Read(const std::filesystem::path& path);
    static LanguageFile Parse(std::string_view text, std::string name);

    const std::string& Name() const { return _name; }
    const std::vector<Entry>& Entries() const { return _entries; }
    // Empty when the file is well-formed; else one line per fault, naming the id.
    const std::vector<std::string>& Problems() const { return _problems; }
    const std::string* Find(std::string_view id) const;

private:
    std::string _name;
    std::vector<Entry> _entries;
    std::vector<std::string> _problems;
};

}  // namespace content
