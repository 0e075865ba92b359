/*
 * Turns a scene into pixels on an SDL renderer: it builds a draw list, clears and draws, either
 * whole or only where the frame differs from the last one. Attach comes first, since the draw
 * calls do nothing without a device, and ApplyScaler sets the transform and letterbox colour that
 * they use. list_ outlives a draw so that Redraw can repeat it.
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

// A second call does nothing, as device_ is null by then. The renderer must still exist, because
// the device destroys its textures here.
void SdlFrame::Detach() {
    if (!device_) return;
    // Forget what was made with these services before they go.
    engine::GlyphAtlas::Instance().Clear();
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
    letterbox_ = scaler ? scaler->settings.letterboxColor : engine::Color::Black();
    if (device_) device_->SetCanvasTransform(result.transform);
}

void SdlFrame::Draw(engine::Scene& scene) {
    if (!device_) return;
    engine::GlyphAtlas::Instance().Trim();
    engine::DrawListBuilder::Build(scene, list_);
    Redraw();
    haveShown_ = false;  // what DrawChanges compares with is no longer on the target
}

SdlFrame::Change SdlFrame::DrawChanges(engine::Scene& scene) {
    if (!device_) return Change::None;
    engine::GlyphAtlas::Instance().Trim();
    engine::DrawListBuilder::Build(scene, list_);
    const engine::CanvasTransform& t = device_->GetCanvasTransform();
    describer_.Describe(
        list_, t, [this](engine::TextureId id) { return device_->Info(id); }, items_);
    // A new scale, offset, size or letterbox colour changes pixels even when the items are equal,
    // so the comparison holds only while these match.
    const bool sameTarget =
        haveShown_ && t.scale == shownTransform_.scale && t.offset.x == shownTransform_.offset.x &&
        t.offset.y == shownTransform_.offset.y && t.pixelWidth == shownTransform_.pixelWidth &&
        t.pixelHeight == shownTransform_.pixelHeight && letterbox_ == shownLetterbox_;
    if (sameTarget) {
        damage_ = FrameDamage::Compare(shownItems_, items_);
        if (damage_.empty()) return Change::None;
    }
    // shownItems_ now describes the frame about to be drawn, and items_ keeps the older list until
    // the next call.
    std::swap(items_, shownItems_);
    haveShown_ = true;
    shownTransform_ = t;
    shownLetterbox_ = letterbox_;
    const SDL_Rect target{0, 0, t.pixelWidth, t.pixelHeight};
    // Past this share of the target, one whole frame is cheaper than walking the list per rect.
    const long long most = static_cast<long long>(target.w) * target.h * 3 / 5;
    // For a 720 by 1280 target the limit is 552960 pixels. DrawParts may add rects to damage_, so
    // Damage() reports what was really drawn; when it gives up, the whole-frame path below clears
    // and draws afresh.
    if (sameTarget && device_->DrawsParts()) {
        device_->Clear(kBackground, letterbox_);
        if (device_->DrawParts(list_, damage_, most)) return Change::Part;
    }
    damage_.assign(1, target);
    Redraw();
    return Change::All;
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
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // the frame is opaque
    // images_ is set whenever device_ is, since Attach and Detach handle them together.
    if (!images_->SavePng(frame, png)) return false;
    return true;
}

}  // namespace backend
