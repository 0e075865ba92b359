#pragma once
#include <string_view>

namespace engine {

// Parsing JSON does not recurse, but writing, copying and comparing a document do: a
// file nested tens of thousands of levels deep parses and then overflows the stack on
// its first save. Every reader of outside JSON refuses documents deeper than this.
class JsonDepth {
public:
    // Far above anything the game writes (its deepest document has two levels).
    static constexpr int MAX_DEPTH = 64;

    // True when no array or object in `text` lies more than `limit` levels deep. Does not
    // check that the text is JSON; brackets inside strings do not count.
    static bool Within(std::string_view text, int limit = MAX_DEPTH);
};

}  // namespace engine
