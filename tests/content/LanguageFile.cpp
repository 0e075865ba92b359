/*
 * Reads a language file as a stream of JSON events, because a finished JSON object would no longer
 * show that an id was repeated. The handler writes straight into the entries and problems of the
 * LanguageFile being built, using the nesting depth to tell its ids from deeper content. Wrong
 * values are noted and parsing goes on; only a syntax error ends it.
 */
#include "content/LanguageFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace content {

namespace {

// Walks the document once; only the members of the top-level object are entries.
class StrictSax : public nlohmann::json_sax<nlohmann::json> {
public:
    // Keeps references, so both vectors must outlive the parse.
    StrictSax(std::vector<LanguageFile::Entry>& entries, std::vector<std::string>& problems)
        : _entries(entries), _problems(problems) {}

    bool null() override { return Scalar("null"); }
    bool boolean(bool) override { return Scalar("a boolean"); }
    bool number_integer(number_integer_t) override { return Scalar("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Scalar("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Scalar("a number"); }
    bool binary(binary_t&) override { return Scalar("binary"); }
    // Depth 0 is outside any value and depth 1 is inside the top-level one. Deeper strings are
    // skipped, since Open has already reported the value that holds them.
    bool string(string_t& value) override {
        if (_depth == 0) return Problem("the file holds a string, not an object");
        if (_depth == 1) _entries.push_back({_key, value});
        return true;
    }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return Open("an array"); }
    bool end_array() override { return --_depth, true; }
    bool key(string_t& value) override {
        if (_depth == 1) {
            // Remembered for the value event that follows, which does not carry its key. Nested
            // keys leave it alone.
            _key = value;
            // A repeat is reported but not dropped: {"a": "x", "a": "y"} gives two entries and one
            // problem.
            if (!_seen.insert(value).second) Problem("id \"" + value + "\" appears more than once");
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        _problems.push_back("does not parse at byte " + std::to_string(position) + ": " + ex.what());
        // False stops the parser; entries read before the error are kept.
        return false;
    }

private:
    bool Scalar(const char* what) {
        if (_depth == 0) return Problem(std::string("the file holds ") + what + ", not an object");
        if (_depth == 1) Problem("id \"" + _key + "\" has " + what + " instead of a text");
        return true;
    }
    bool Open(const char* what) {
        // An object at depth 0 is the one container accepted without a report.
        if (_depth == 0 && std::string_view(what) != "an object") {
            Problem(std::string("the file holds ") + what + ", not an object");
        } else if (_depth == 1) {
            Problem("id \"" + _key + "\" has " + what + " instead of a text");
        }
        // Raised after the checks, which need the depth the container stands at, and lowered again
        // by the end events.
        ++_depth;
        return true;
    }
    // Returns true so that a handler can report a fault and let parsing continue in one statement.
    bool Problem(std::string line) {
        _problems.push_back(std::move(line));
        return true;
    }

    std::vector<LanguageFile::Entry>& _entries;
    std::vector<std::string>& _problems;
    std::set<std::string> _seen;
    std::string _key;
    int _depth = 0;
};

}  // namespace

LanguageFile LanguageFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LanguageFile file;
        file._name = path.filename().string();
        file._problems.push_back("cannot be read (" + path.string() + ")");
        return file;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.filename().string());
}

LanguageFile LanguageFile::Parse(std::string_view text, std::string name) {
    LanguageFile file;
    file._name = std::move(name);
    StrictSax sax(file._entries, file._problems);
    // The result can be ignored because parse_error has already recorded a failure.
    nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    // Added only when nothing else is wrong, so "{}" gets this line while "null" keeps just its
    // own.
    if (file._problems.empty() && file._entries.empty()) file._problems.push_back("holds no ids");
    return file;
}

// Compares exactly and returns the first match if an id is repeated. The pointer refers into this
// object's entries and must not outlive them.
const std::string* LanguageFile::Find(std::string_view id) const {
    for (const Entry& e : _entries) {
        if (e.id == id) return &e.text;
    }
    return nullptr;
}

}  // namespace content
