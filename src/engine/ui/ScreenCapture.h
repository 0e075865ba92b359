#pragma once
#include <filesystem>
#include <functional>

namespace engine {

// The current frame to a PNG file. The backend installs the capturer when it starts; it
// draws the scene as it is now (so a capture at the end of a frame holds that frame) and
// writes the target's pixels. False after a log line when there is no backend or the
// file cannot be written.
class ScreenCapture {
public:
    using Capturer = std::function<bool(const std::filesystem::path&)>;
    static bool CaptureScreenshot(const std::filesystem::path& png);
    static void SetCapturer(Capturer capturer);
};

}  // namespace engine
