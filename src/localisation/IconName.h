#pragma once
#include <memory>
#include <string>

#include "engine/Vec2.h"
#include "engine/ui/Sprite.h"

namespace MultiLanguage {

// An icon a rich text knows: the token in the text that stands for it ("[coin]"), its
// picture, an offset added to its position and a factor on its size.
struct IconName {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Vec2 offset{};
    engine::Vec2 scale{1, 1};
};

}  // namespace MultiLanguage
