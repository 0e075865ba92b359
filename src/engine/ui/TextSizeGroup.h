#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Font;
class Text;

// Keeps best-fit texts that stand side by side (a grid of buttons, a column of captions)
// at one size: each finds the size that fits its own box, then all take the smallest of
// those, so no caption looks larger than its neighbours. A hidden text does not count.
// Fitted again, before drawing, whenever a text's words, font, box or visibility or the
// canvas's pixel scale changes.
class TextSizeGroup : public Cloneable<TextSizeGroup> {
public:
    TextSizeGroup();
    TextSizeGroup(const TextSizeGroup&) = default;

    // `text` joins with the best-fit range it has now; its largest size is its own.
    void Add(Text* text);
    void LateUpdate() override;

private:
    struct Member {
        Ref<Text> text;
        int minSize = 0, maxSize = 0;
        // What the last fit was made for.
        std::string words;
        std::shared_ptr<Font> font;
        float width = 0, height = 0;
        bool shown = false;
    };
    bool Changed() const;
    void Fit();

    std::vector<Member> members_;
    float pixelScale_ = 0;
};

}  // namespace engine
