#pragma once
#include <string>
#include <vector>

#include "engine/RectTransform.h"

namespace MultiLanguage {

// One link of a rich text: the mesh vertices of its text, its target, and one box per
// line the text occupies (in the element's local space), which clicks are tested against.
struct HrefInfo {
    int startIndex = 0;  // first vertex of the link text
    int endIndex = 0;    // bound of its vertices
    std::string name;    // the target
    std::vector<engine::Rect> boxes;
};

}  // namespace MultiLanguage
