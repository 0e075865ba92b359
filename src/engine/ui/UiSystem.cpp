/*
 * Setting the fonts or device bumps its generation even when the pointer is unchanged; images have
 * none.
 */
#include "engine/ui/UiSystem.h"

namespace engine {

void UiSystem::SetFonts(FontEngine* fonts) {
    fonts_ = fonts;
    ++fontGeneration_;
}

void UiSystem::SetImages(ImageLoader* images) {
    images_ = images;
}

void UiSystem::SetDevice(RenderDevice* device) {
    device_ = device;
    ++deviceGeneration_;
}

}  // namespace engine
