#pragma once

namespace engine {

// The target the game draws on, in pixels (the window's drawable size, or the headless
// frame). Set by the backend; read by anyone.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static void SetFullScreen(bool value) { fullScreen_ = value; }

private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
