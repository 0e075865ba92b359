#pragma once
#include <string>

namespace UITemplate {

// A sound asset named by its resource path ("Sounds/slide"), as scenes author it; the
// players load the data and keep it. An empty path is no clip.
struct AudioClipRef {
    std::string path;

    bool Empty() const { return path.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

}  // namespace UITemplate
