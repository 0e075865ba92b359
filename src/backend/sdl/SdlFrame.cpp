/*
 * Turns a scene into a drawn or saved picture on an SDL renderer. Attach creates the font, image
 * and render services and installs them in engine::UiSystem; Detach takes them out again. In
 * between, ApplyScaler sets transform and letterbox colour, Draw builds the list, and Redraw
 * paints it. Save reads the pixels back from the target, so something must have been drawn before
 * it.
 */
#include "backend/sdl/SdlFrame.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiSystem.h"

namespace backend {
namespace {
// Behind everything: the darker end of the background gradient.
constexpr engine::Color kBackground = engine::Color::FromBytes(0x0F, 0x22, 0x33);
}  // namespace

SdlFrame::~SdlFrame() {
    Detach();
}

void SdlFrame::Attach(SDL_Renderer* renderer) {
    Detach();
    fonts_ = std::make_unique<SdlFontEngine>();
    images_ = std::make_unique<SdlImageLoader>();
    device_ = std::make_unique<SdlRenderDevice>(renderer);
    engine::UiSystem::SetFonts(fonts_.get());
    engine::UiSystem::SetImages(images_.get());
    engine::UiSystem::SetDevice(device_.get());
}

void SdlFrame::Detach() {
    if (!device_) return;
    // Forget what was made with these services before they go.
    engine::GlyphAtlas::Instance().Clear();
    // UiSystem holds plain pointers, so they are cleared before the objects behind them are
    // destroyed.
    engine::UiSystem::SetDevice(nullptr);
    engine::UiSystem::SetFonts(nullptr);
    engine::UiSystem::SetImages(nullptr);
    device_.reset();
    images_.reset();
    fonts_.reset();
    list_.Clear();
}

void SdlFrame::ApplyScaler(engine::Scene& scene, int pixelWidth, int pixelHeight) {
    const auto result = engine::CanvasScaler::Apply(scene, pixelWidth, pixelHeight);
    const engine::CanvasScaler* scaler = engine::CanvasScaler::Find(scene);
    // A scene without a scaler gets black bars.
    letterbox_ = scaler ? scaler->settings.letterboxColor : engine::Color::Black();
    if (device_) device_->SetCanvasTransform(result.transform);
}

bool SdlFrame::Draw(engine::Scene& scene, bool onlyIfChanged) {
    if (!device_) return false;
    engine::GlyphAtlas::Instance().Trim();
    engine::DrawListBuilder::Build(scene, list_);
    // The comparison list is updated on this path alone, so a draw for a screenshot does not count
    // as shown in the window.
    if (onlyIfChanged) {
        if (haveShown_ && list_.SameAs(shown_)) return false;
        shown_ = list_;
        haveShown_ = true;
    }
    Redraw();
    return true;
}

void SdlFrame::Redraw() {
    if (!device_) return;
    device_->Clear(kBackground, letterbox_);
    device_->Draw(list_);
}

bool SdlFrame::Save(const std::filesystem::path& png) {
    engine::Bitmap frame;
    if (!device_ || !device_->ReadPixels(frame)) {
        engine::Log::Info("Screenshot failed: no frame (" + png.string() + ")");
        return false;
    }
    // Byte 3 of each four is alpha; left as read back, it could make parts of the PNG see-through.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // the frame is opaque
    if (!images_->SavePng(frame, png)) return false;
    return true;
}

}  // namespace backend
