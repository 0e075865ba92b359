/*
 * Forwards a screenshot request to the installed function, or logs and returns false without one.
 */
#include "engine/ui/ScreenCapture.h"

#include "engine/Log.h"

namespace engine {
namespace {
ScreenCapture::Capturer& Current() {
    // Created on first use, so SetCapturer works even during static initialisation.
    static ScreenCapture::Capturer capturer;
    return capturer;
}
}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& png) {
    if (!Current()) {
        Log::Info("Screen capture unavailable: no renderer (" + png.string() + ")");
        return false;
    }
    return Current()(png);
}

void ScreenCapture::SetCapturer(Capturer capturer) {
    Current() = std::move(capturer);
}

}  // namespace engine
