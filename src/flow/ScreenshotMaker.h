#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace UITemplate {

// Lets components get ready before a screenshot of the given size is taken.
class ScreenshotMaker : public engine::Cloneable<ScreenshotMaker> {
public:
    static inline engine::Event<int, int> BeforeScreenshot;  // (width, height)
};

}  // namespace UITemplate
