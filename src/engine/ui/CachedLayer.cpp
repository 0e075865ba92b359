#include "engine/ui/CachedLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Bitmap.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Canvas units within which two positions count as the same (a move leaves float noise).
constexpr float kSlack = 0.01f;
// A picture larger than this a side is not worth a texture.
constexpr int kMaxSide = 4096;
// Pictures drawn a frame at most: a screen of many layers opening spreads them over a few
// frames (drawing the rest directly meanwhile) instead of one long frame.
constexpr int kRendersPerFrame = 4;

bool TakeRender() {
    static std::int64_t frame = -1;
    static int left = 0;
    if (frame != Time::frameCount) {
        frame = Time::frameCount;
        left = kRendersPerFrame;
    }
    if (left <= 0) return false;
    --left;
    return true;
}

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kSlack && std::fabs(a.y - b.y) <= kSlack;
}

bool SameTransform(const CanvasTransform& a, const CanvasTransform& b) {
    return a.scale == b.scale && a.offset == b.offset && a.pixelWidth == b.pixelWidth &&
           a.pixelHeight == b.pixelHeight;
}

// The canvas-unit bounds of what a list draws.
Rect Bounds(const DrawList& list) {
    const auto& v = list.Vertices();
    Vec2 lo = v.front().position, hi = lo;
    for (const Vertex& x : v) {
        lo = {std::min(lo.x, x.position.x), std::min(lo.y, x.position.y)};
        hi = {std::max(hi.x, x.position.x), std::max(hi.y, x.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

CachedLayer::CachedLayer(const CachedLayer& other)
    : Cloneable<CachedLayer>(other), useBackdrop(other.useBackdrop), backdrop(other.backdrop) {}

CachedLayer::~CachedLayer() {
    Release();
}

void CachedLayer::OnDestroy() {
    Release();
}

void CachedLayer::Release() {
    RenderDevice* device = UiSystem::Device();
    if (texture_ && device && generation_ == UiSystem::DeviceGeneration()) device->DestroyTexture(texture_);
    texture_ = 0;
    drawn_.Clear();
}

bool CachedLayer::SameButMoved(const DrawList& content, Vec2& shift) const {
    const auto& now = content.Vertices();
    const auto& was = drawn_.Vertices();
    if (now.size() != was.size() || now.empty() || content.Indices() != drawn_.Indices() ||
        content.Commands().size() != drawn_.Commands().size())
        return false;
    shift = now.front().position - was.front().position;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Vertex &a = now[i], &b = was[i];
        if (!(a.color == b.color) || !(a.uv == b.uv) || !Near(a.position - shift, b.position)) return false;
    }
    for (std::size_t i = 0; i < content.Commands().size(); ++i) {
        const DrawCommand &a = content.Commands()[i], &b = drawn_.Commands()[i];
        if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            a.clipped != b.clipped)
            return false;
        if (a.clipped && (!Near({a.clip.x, a.clip.y}, Vec2{b.clip.x, b.clip.y} + shift) ||
                          !Near({a.clip.width, a.clip.height}, {b.clip.width, b.clip.height})))
            return false;
    }
    return true;
}

bool CachedLayer::Render(const DrawList& content, const CanvasTransform& transform) {
    RenderDevice* device = UiSystem::Device();
    const engine::Rect bounds = Bounds(content);
    // Whole pixels around what the content covers.
    const Vec2 ul = transform.ToPixels({bounds.x, bounds.yMax()});
    const Vec2 lr = transform.ToPixels({bounds.xMax(), bounds.y});
    const int x0 = static_cast<int>(std::floor(ul.x)), y0 = static_cast<int>(std::floor(ul.y));
    const int x1 = static_cast<int>(std::ceil(lr.x)), y1 = static_cast<int>(std::ceil(lr.y));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !TakeRender()) return false;
    // The same map from canvas to pixels, with the picture's corner as pixel (0, 0).
    CanvasTransform local = transform;
    local.pixelWidth = w;
    local.pixelHeight = h;
    local.offset = {transform.offset.x - static_cast<float>(x0),
                    transform.offset.y + static_cast<float>(y0 + h - transform.pixelHeight)};
    Bitmap pixels;
    if (!device->DrawOffscreen(content, local, useBackdrop ? &backdrop : nullptr, pixels)) return false;
    const TextureId texture = device->CreateTexture(w, h, pixels.rgba.data(), false);
    if (!texture) return false;
    Release();
    texture_ = texture;
    generation_ = UiSystem::DeviceGeneration();
    drawn_ = content;
    transform_ = transform;
    drawnOverBackdrop_ = useBackdrop;
    drawnBackdrop_ = backdrop;
    const Vec2 low = transform.ToCanvas({static_cast<float>(x0), static_cast<float>(y1)});
    const Vec2 high = transform.ToCanvas({static_cast<float>(x1), static_cast<float>(y0)});
    picture_ = {low.x, low.y, high.x - low.x, high.y - low.y};
    ++renders_;
    return true;
}

bool CachedLayer::Populate(const DrawList& content, DrawList& list, const engine::Rect* clip) {
    RenderDevice* device = UiSystem::Device();
    if (!device) return false;
    if (generation_ != UiSystem::DeviceGeneration()) {
        texture_ = 0;  // made by a device that is gone
        drawn_.Clear();
    }
    if (content.Vertices().empty()) return true;
    // Clipped away entirely (a tile scrolled out of its list): nothing to draw or make.
    if (clip && !Overlaps(Bounds(content), *clip)) return true;
    const CanvasTransform& transform = device->GetCanvasTransform();
    const float scale = transform.scale > 0 ? transform.scale : 1.0f;
    Vec2 shift{};
    const bool sameBackdrop =
        useBackdrop == drawnOverBackdrop_ && (!useBackdrop || backdrop == drawnBackdrop_);
    bool current =
        texture_ && sameBackdrop && SameTransform(transform, transform_) && SameButMoved(content, shift);
    // A picture moves by whole pixels, copied one to one. Moved by a fraction of a pixel, its
    // pieces would snap to other pixels than drawn directly: once it rests there (the same
    // place two frames running) it is drawn again, so a still screen is exact and a
    // scrolling one costs no drawing.
    Vec2 whole{std::round(shift.x * scale) / scale, std::round(shift.y * scale) / scale};
    const bool fraction = !Near((whole - shift) * scale, {});
    const bool resting = Near(shift, lastShift_);
    lastShift_ = shift;
    if (current && fraction && resting) current = false;
    if (!current) {
        if (!Render(content, transform)) return false;
        whole = lastShift_ = {};
    }
    shift = whole;
    const engine::Rect r{picture_.x + shift.x, picture_.y + shift.y, picture_.width, picture_.height};
    const Color white = Color::White();
    list.SetState(texture_, clip);
    list.AddQuad({{r.x, r.y}, white, {0, 1}}, {{r.x, r.yMax()}, white, {0, 0}},
                 {{r.xMax(), r.yMax()}, white, {1, 0}}, {{r.xMax(), r.y}, white, {1, 1}});
    return true;
}

}  // namespace engine
