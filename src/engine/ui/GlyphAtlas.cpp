/*
 * Packs glyph bitmaps into shared texture pages when first asked for, and hands out their texture
 * and uv box from then on. Get looks up the face and codepoint; on a miss it rasterises the glyph,
 * has Place find a spot and uploads the pixels there. Entries hold uvs into the pages, so dropping
 * pages always drops entries, while a new font engine drops the entries alone.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/Log.h"
#include "engine/ui/RenderDevice.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::CheckDevice() {
    if (deviceGeneration_ != UiSystem::DeviceGeneration()) {
        pages_.clear();  // textures of a device that is gone
        entries_.clear();
        deviceGeneration_ = UiSystem::DeviceGeneration();
    }
    if (fontGeneration_ != UiSystem::FontGeneration()) {
        entries_.clear();  // face ids of another font engine
        fontGeneration_ = UiSystem::FontGeneration();
    }
}

void GlyphAtlas::Clear() {
    RenderDevice* device = UiSystem::Device();
    // Ids made by an earlier device mean nothing to the present one, so they are dropped without a
    // destroy call.
    if (device && deviceGeneration_ == UiSystem::DeviceGeneration())
        for (const Page& p : pages_) device->DestroyTexture(p.texture);
    pages_.clear();
    entries_.clear();
}

void GlyphAtlas::Trim() {
    CheckDevice();
    if (pages_.size() > kMaxPages) Clear();
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.shelfX + w > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight + 1;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h > kPageSize) continue;
        x = p.shelfX;
        y = p.shelfY;
        // One pixel stays free between neighbours: a glyph 10 wide at x 0 puts the next at x 11.
        p.shelfX += w + 1;
        p.shelfHeight = std::max(p.shelfHeight, h);
        page = static_cast<int>(i);
        return true;
    }
    RenderDevice* device = UiSystem::Device();
    const TextureId tex = device->CreateClearTexture(kPageSize, kPageSize, false);
    if (!tex) return false;
    pages_.push_back(Page{tex, w + 1, 0, h});
    page = static_cast<int>(pages_.size() - 1);
    x = 0;
    y = 0;
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(FaceId face, char32_t codepoint) {
    CheckDevice();
    // The face takes the high 32 bits and the codepoint the low 32, so one character in two faces
    // gets two entries.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(face)) << 32) | codepoint;
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Entry e;
    FontEngine* fonts = UiSystem::Fonts();
    RenderDevice* device = UiSystem::Device();
    Bitmap bitmap;
    int page = 0, x = 0, y = 0;
    if (fonts && device && face && fonts->Rasterize(face, codepoint, kPad, bitmap) && !bitmap.Empty()) {
        if (Place(bitmap.width, bitmap.height, page, x, y)) {
            device->UpdateTexture(pages_[page].texture, x, y, bitmap.width, bitmap.height,
                                  bitmap.rgba.data());
            const float inv = 1.0f / kPageSize;
            e = Entry{pages_[page].texture, x * inv, y * inv, (x + bitmap.width) * inv,
                      (y + bitmap.height) * inv};
        } else {
            Log::Info("Glyph too large for the atlas: U+" + std::to_string(static_cast<unsigned>(codepoint)));
        }
    }
    // An empty glyph or a failed placement is stored too, with texture 0, so later calls do not
    // rasterise it again. The reference holds until the entries are next cleared.
    return entries_.emplace(key, e).first->second;
}

}  // namespace engine
